// brisquel-synth: renders every sound effect and music loop of the game from
// the recipes and scores in tools/synth/data. The output depends only on the
// data files, so running it twice gives the same audio.
//
//   brisquel-synth [--data DIR] [--out DIR] [--only NAME]... [--levels]
//
// --levels prints each music track's rough loudness, a help when mixing.
//
// Sounds go to OUT/Sounds/<name>.ogg (mono), music to OUT/Music/<title>.ogg (stereo).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/src/audio_file.h"
#include "tools/synth/src/song.h"
#include "tools/synth/src/sound_effect.h"

namespace fs = std::filesystem;

namespace {

// Both failures become a runtime_error that carries the path, so the message main prints tells
// which data file is at fault. Comments inside the JSON are skipped rather than rejected.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    try {
        return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

struct Options {
    fs::path data = "tools/synth/data";
    fs::path out = "assets/Resources";
    std::set<std::string> only;
    bool levels = false;
};

// --levels is handled first because it is the one option without a value. For the rest, the value
// check comes before the name check, so an unknown option in last place is reported as a missing
// value. A repeated --only adds to the set, while a repeated --data or --out keeps the last one
// given.
Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--levels") {
            o.levels = true;
            continue;
        }
        if (i + 1 >= argc) throw std::runtime_error("missing value after " + arg);
        if (arg == "--data") o.data = argv[++i];
        else if (arg == "--out") o.out = argv[++i];
        else if (arg == "--only") o.only.insert(argv[++i]);
        else throw std::runtime_error("unknown option " + arg);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options opt = ParseArgs(argc, argv);
        // An empty set selects everything. The same set is matched against effect names and song
        // titles.
        auto wanted = [&opt](const std::string& name) { return opt.only.empty() || opt.only.contains(name); };

        fs::create_directories(opt.out / "Sounds");
        const nlohmann::json sounds = ReadJson(opt.data / "sounds.json");
        for (const auto& [name, recipe] : sounds.items()) {
            if (!wanted(name)) continue;
            // The filter has already run here, so a recipe with bad values stops only a run that
            // selects it.
            const synth::Buffer samples = synth::SoundEffect::FromJson(name, recipe).Render();
            const fs::path path = opt.out / "Sounds" / (name + ".ogg");
            synth::WriteAudio(path.string(), samples, 1, 0.5);
            std::printf("sound %-22s %6.3f s\n", name.c_str(), samples.size() / synth::kSampleRate);
        }

        fs::create_directories(opt.out / "Music");
        std::vector<fs::path> scores;
        for (const auto& entry : fs::directory_iterator(opt.data / "songs")) {
            if (entry.path().extension() == ".json") scores.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting keeps the order of rendering and printing
        // stable.
        std::sort(scores.begin(), scores.end());
        const nlohmann::json kit = ReadJson(opt.data / "kit.json");
        for (const fs::path& score : scores) {
            // The title is stored inside the score, so a score must be parsed before the filter
            // can reject it. An error in one song therefore ends the run even when --only names
            // another.
            const synth::Song song = synth::Song::FromJson(ReadJson(score), kit);
            if (!wanted(song.Title())) continue;
            std::vector<std::pair<std::string, double>> levels;
            const std::vector<float> samples = song.RenderLoop(opt.levels ? &levels : nullptr);
            for (const auto& [track, db] : levels) std::printf("    %-10s %6.1f dB\n", track.c_str(), db);
            const fs::path path = opt.out / "Music" / (song.Title() + ".ogg");
            synth::WriteAudio(path.string(), samples, 2, 0.4);
            std::printf("music %-32s %6.2f s\n", song.Title().c_str(), song.LoopSeconds());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brisquel-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
