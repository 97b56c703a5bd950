/* Art preview: rasterizes SVG sprites with SDL_image's own SVG loader (the
 * same rasterizer the game uses) and writes PNG files.
 *
 *   svgview one  IN.svg OUT.png [SCALE]        render one file, SCALE x its size
 *   svgview icon IN.svg OUT.png SIZE           render one file fitted into SIZE x SIZE
 *   svgview sheet OUT.png CELL COLS IN.svg...  contact sheet, each sprite fitted
 *                                              into a CELL x CELL square
 *   svgview scene OUT.png W H PXPERUNIT IN.svg X Y [IN.svg X Y ...]
 *                                              mock-up: each sprite drawn at its own
 *                                              world size, centred at world (X, Y)
 *                                              (y up, origin at the picture centre)
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface *load_sized(const char *path, double scale, int fit)
{
    SDL_Surface *natural = IMG_Load(path);
    if (!natural) {
        fprintf(stderr, "cannot load %s: %s\n", path, IMG_GetError());
        return NULL;
    }
    int w = natural->w, h = natural->h;
    SDL_FreeSurface(natural);
    if (fit > 0) {
        double sx = (double)fit / w, sy = (double)fit / h;
        scale = sx < sy ? sx : sy;
    }
    int tw = (int)(w * scale + 0.5), th = (int)(h * scale + 0.5);
    if (tw < 1) tw = 1;
    if (th < 1) th = 1;
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, tw, th);
    SDL_RWclose(rw);
    if (!s) fprintf(stderr, "cannot rasterize %s: %s\n", path, IMG_GetError());
    return s;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: svgview one IN OUT [SCALE] | sheet OUT CELL COLS IN...\n");
        return 2;
    }
    SDL_Init(0);
    if (strcmp(argv[1], "one") == 0) {
        double scale = argc > 4 ? atof(argv[4]) : 1.0;
        SDL_Surface *s = load_sized(argv[2], scale, 0);
        if (!s) return 1;
        IMG_SavePNG(s, argv[3]);
        printf("%s %dx%d\n", argv[3], s->w, s->h);
        return 0;
    }
    if (strcmp(argv[1], "icon") == 0 && argc > 4) {
        SDL_Surface *s = load_sized(argv[2], 1.0, atoi(argv[4]));
        if (!s || IMG_SavePNG(s, argv[3]) != 0) return 1;
        printf("%s %dx%d\n", argv[3], s->w, s->h);
        return 0;
    }
    if (strcmp(argv[1], "scene") == 0) {
        int W = atoi(argv[3]), H = atoi(argv[4]);
        double ppu = atof(argv[5]);
        SDL_Surface *pic = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pic, NULL, SDL_MapRGB(pic->format, 40, 40, 40));
        for (int i = 6; i + 2 < argc; i += 3) {
            SDL_Surface *s = load_sized(argv[i], ppu / 100.0, 0);
            if (!s) continue;
            double x = atof(argv[i + 1]), y = atof(argv[i + 2]);
            SDL_Rect dst = {(int)(W / 2 + x * ppu - s->w / 2.0), (int)(H / 2 - y * ppu - s->h / 2.0), s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(s, NULL, pic, &dst);
            SDL_FreeSurface(s);
        }
        IMG_SavePNG(pic, argv[2]);
        printf("%s %dx%d\n", argv[2], W, H);
        return 0;
    }
    int cell = atoi(argv[3]), cols = atoi(argv[4]);
    int n = argc - 5, rows = (n + cols - 1) / cols;
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < sheet->h; y += 8)
        for (int x = 0; x < sheet->w; x += 8) {
            SDL_Rect r = {x, y, 8, 8};
            int dark = ((x / 8) + (y / 8)) & 1;
            SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, dark ? 150 : 185,
                                               dark ? 150 : 185, dark ? 160 : 195));
        }
    for (int i = 0; i < n; ++i) {
        SDL_Surface *s = load_sized(argv[5 + i], 1.0, cell - 8);
        if (!s) continue;
        SDL_Rect dst = {(i % cols) * cell + (cell - s->w) / 2, (i / cols) * cell + (cell - s->h) / 2,
                        s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, NULL, sheet, &dst);
        SDL_FreeSurface(s);
    }
    IMG_SavePNG(sheet, argv[2]);
    printf("%s %dx%d (%d sprites)\n", argv[2], sheet->w, sheet->h, n);
    return 0;
}
