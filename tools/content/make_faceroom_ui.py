#!/usr/bin/env python3
"""Writes the face room template, assets/Resources/Prefabs/FaceRoom UI.json.

The face room is laid out on a portrait canvas of 768 x 1280 reference
pixels, scaled to fill the interface height (1080) and centred where the menu
camera looks when it opens the face room (x = -2160 on the menu's strip).
Every screen is anchored to the bottom of the canvas, shown at (0, 0) and
hidden below it; every screen starts inactive. The background and its
sparkles reach far beyond the portrait canvas, so that a landscape window (up
to 32:9) is filled to its edges. Run it again after a change:
    python3 tools/content/make_faceroom_ui.py
"""
import json
import os

ROOT = "#root"
UI_PATH = "Textures/UI/FaceRoom/"
INK = [0.17, 0.11, 0.08, 1]
CREAM = [1, 0.96, 0.86, 1]
CANVAS_W, CANVAS_H = 768, 1280
# The background covers a 32:9 window at the canvas height.
BACKDROP_W = round(CANVAS_H * 32 / 9)
MENU_FACE_ROOM_X = -2160


def node(name, components=(), children=(), **extra):
    n = {"name": name, "layer": "UI"}
    n.update(extra)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def anchor(preset, x=0, y=0):
    return {"target": "Parent", "preset": preset, "position": [x, y]}


def image(sprite, w, h, depth, preset="Center", x=0, y=0, **extra):
    c = {"type": "Image", "sprite": sprite, "width": w, "height": h, "depth": depth, "anchor": anchor(preset, x, y)}
    c.update(extra)
    return c


def text(words, size, depth, preset="Center", x=0, y=0, color=INK, max_width=0, outline=False):
    c = {"type": "Text", "text": words, "fontSize": size, "depth": depth, "color": color,
         "anchor": anchor(preset, x, y)}
    if max_width:
        c["maxWidth"] = max_width
    comps = [c]
    if outline:
        c["color"] = CREAM
        comps.append({"type": "BoxOutline", "effectColor": [0, 0, 0, 1], "effectDistance": [3, -3], "halo": 2})
    return comps


def button(name, sprite, w, h, message, x, y, depth=12, target=ROOT, extra_components=(), children=(), **extra):
    comps = [image(sprite, w, h, depth, "Bottom", x, y),
             {"type": "Button", "onClick": [{"target": target, "message": message}]}]
    comps.extend(extra_components)
    return node(name, comps, children, **extra)


def screen(name, ident, height, hidden, children):
    """A screen: a card anchored to the canvas bottom, hidden `hidden` below."""
    card = node(name + " Card", [image(UI_PATH + "panel_question", 720, height, 10, "Stretch")])
    comps = [{"type": "Widget", "width": 720, "height": height, "pivot": [0.5, 0], "anchor": anchor("Bottom", 0, -hidden)}]
    return node(name, comps, [card] + list(children), id=ident, active=False)


def question(words, height):
    comps = text(words, 42, 14, "Top", 0, -50, max_width=620)
    comps[0]["pivot"] = [0.5, 1]  # longer questions grow downwards
    return node("Question", comps)


def yes_no(yes_message, no_message):
    return [button("Yes", UI_PATH + "btn_yes", 140, 140, yes_message, 150, 100),
            button("No", UI_PATH + "btn_no", 140, 140, no_message, -150, 100)]


def hair_screen():
    kids = [node("Badge", [image(UI_PATH + "icon_hair", 100, 100, 13, "TopLeft", 75, -75)]),
            node("Question", text("Choose a hairstyle", 44, 14, "Top", 30, -75))]
    for i in range(6):
        col, row = i % 3, i // 3
        # Two rows of cells under the caption, clear of the back and next buttons.
        x, y = (col - 1) * 180, 320 - row * 140
        icon = node("Icon", [image(UI_PATH + "hair_icon_%d" % (i + 1), 96, 96, 13, "Center",
                                   color=[0.15, 0.15, 0.15, 1])], id="icon%d" % (i + 1))
        kids.append(button("Hairstyle %d" % (i + 1), UI_PATH + "frame_hairstyle", 130, 130, "ChooseHair", x, y,
                           target="#hair%d" % (i + 1),
                           extra_components=[{"type": "FaceRoomHairButton", "hairID": i + 1}],
                           children=[icon], id="hair%d" % (i + 1)))
    kids.append(button("Back", UI_PATH + "btn_back", 110, 110, "Back_ChooseHairstyle", -300, 60))
    kids.append(button("Next", UI_PATH + "btn_next", 110, 110, "Next_ChooseHairstyle", 300, 60))
    return screen("Choose Hairstyle", "chooseHairstyle", 500, 620, kids)


SWATCHES = [
    [0.12, 0.1, 0.09, 1], [0.35, 0.2, 0.1, 1], [0.6, 0.36, 0.17, 1], [0.95, 0.8, 0.45, 1],
    [0.85, 0.22, 0.12, 1], [0.65, 0.65, 0.68, 1], [0.22, 0.42, 0.9, 1], [0.95, 0.45, 0.72, 1],
]


def color_screen():
    kids = [node("Badge", [image(UI_PATH + "icon_palette", 100, 100, 13, "TopLeft", 75, -75)]),
            node("Question", text("Choose a hair colour", 44, 14, "Top", 30, -75))]
    for i, c in enumerate(SWATCHES):
        col, row = i % 4, i // 4
        x, y = (col - 1.5) * 140, 330 - row * 140
        comps = [image(UI_PATH + "swatch", 100, 100, 13, "Bottom", x, y, color=c),
                 {"type": "Button", "onClick": [{"target": "#swatch%d" % i, "message": "ChooseHairColor"}]},
                 {"type": "FaceRoomHairButton"}]
        kids.append(node("Swatch %d" % (i + 1), comps, id="swatch%d" % i))
    kids.append(button("Back", UI_PATH + "btn_back", 110, 110, "Back_ChooseHairColor", -300, 60))
    kids.append(button("Next", UI_PATH + "btn_next", 110, 110, "Next_ChooseHairColor", 300, 60))
    return screen("Choose Hair Color", "chooseHairColor", 500, 620, kids)


def screens():
    ok = lambda message: button("OK", UI_PATH + "btn_ok", 260, 120, message, 0, 100)
    return [
        screen("No Cameras Found", "noCamerasFound", 330, 500,
               [question("No camera found. The hero keeps his own face.", 360), ok("ExitFaceRoom")]),
        screen("Capture Your Face", "captureYourFace", 330, 500,
               [question("Put your face on the hero?", 360)] + yes_no("Yes_CaptureYourFace", "No_CaptureYourFace")),
        screen("Exit Without Saving", "exitWithoutSaving", 330, 500,
               [question("Leave without saving your face?", 360)] +
               yes_no("Yes_ExitWithoutSaving", "No_ExitWithoutSaving")),
        screen("Capture Mode", "captureMode", 300, 500, [
            node("Face Guide", [image(UI_PATH + "face_guide", 360, 456, 13, "Bottom", 0, 635, color=[1, 1, 1, 0.8])]),
            node("Capture Button", [image(UI_PATH + "btn_capture", 170, 170, 12, "Bottom", -120, 150),
                                    {"type": "Button", "interactable": False,
                                     "onClick": [{"target": ROOT, "message": "CaptureButton"}]}], id="captureButton"),
            node("Capture Caption", text("Please Wait - 3", 40, 14, "Bottom", 140, 150, max_width=340), id="captureText"),
        ]),
        screen("Are You Happy", "areYouHappy", 330, 500,
               [question("Happy with this picture?", 360)] +
               yes_no("Yes_AreYouHappyWithThisCapture", "No_AreYouHappyWithThisCapture")),
        hair_screen(),
        color_screen(),
        screen("Confirm", "confirmFaceRoom", 330, 500, [
            question("Save your face and hair?", 360),
            button("Back", UI_PATH + "btn_back", 110, 110, "Back_ConfirmFaceRoom", -250, 100),
            button("Save", UI_PATH + "btn_confirm", 320, 130, "Save_ConfirmFaceRoom", 80, 100),
        ]),
        screen("No Camera Permission", "noCameraPermission", 330, 500,
               [question("Camera not allowed. Allow it to capture your face.", 360),
                ok("OK_NoUserPermission")]),
    ]


def player():
    face = node("Face", [{"type": "RawImage", "texture": "Default/DefaultFaceAndroid", "width": 1024, "height": 768,
                          "depth": 4}], id="target")
    hair = node("Hair", [{"type": "Image", "sprite": "Hair/Hair1", "width": 1024, "height": 768, "depth": 5,
                          "color": [0.15, 0.15, 0.15, 1]}], id="hair")
    view = node("Face View", [{"type": "Widget", "width": 1024, "height": 768},
                              {"type": "FaceRoomPlatformRotator"}], [face, hair], scale=[0.7, 0.7, 1])
    frame = node("Frame", [image(UI_PATH + "frame_face", 760, 580, 6)])
    comps = [{"type": "Widget", "width": 760, "height": 580, "anchor": anchor("Bottom", 0, 635)}]
    return node("Player", comps, [view, frame], id="player")


def particles():
    system = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 4,
              "rateOverTime": round(7 * BACKDROP_W / 760),
              "startLifetime": [3, 5], "startSpeed": [20, 60], "startSize": [14, 34], "startRotation": [0, 360],
              "angularVelocity": [-60, 60], "simulationSpace": "Local",
              "shape": {"type": "Box", "box": [BACKDROP_W, 900]},
              "sizeOverLifetime": {"start": 0.4, "end": 1, "ease": "OutQuad"},
              "colorOverLifetime": {"start": "#ffffffcc", "end": "#ffffff00"},
              "sprite": "Textures/Particles/star_sparkle", "sortingLayerName": "Default", "sortingOrder": 50001}
    sparkles = node("Background Particles", [system], id="particles")
    return node("Particle Holder", [{"type": "Widget", "width": 10, "height": 10}], [sparkles],
                id="particleHolder", position=[0, -1080])


def template():
    background = node("Background", [{"type": "Widget", "width": CANVAS_W, "height": CANVAS_H,
                                      "anchor": anchor("Center", 0, -CANVAS_H)}],
                      [node("Picture", [image(UI_PATH + "background_wide", BACKDROP_W, CANVAS_H, 0, "Center")])],
                      id="background")
    title = node("Title", text("FACE ROOM", 64, 8, "Top", 0, -70, outline=True))
    close = node("Close", [image(UI_PATH + "btn_no", 100, 100, 8, "TopRight", -70, -70),
                           {"type": "Button", "onClick": [{"target": ROOT, "message": "ExitFaceRoom"}]}])
    # One line on where the picture goes, and the way to take it back.
    note = node("Privacy Note", text("Your picture stays on this computer.", 28, 8, "Top", 0, -150, color=CREAM,
                                     max_width=700), id="note")
    forget = node("Forget My Face", [image("Textures/UI/label_pill", 300, 72, 8, "Top", 0, -225),
                                     {"type": "Button", "onClick": [{"target": ROOT, "message": "ForgetMyFace"}]}],
                  [node("Caption", text("Forget my face", 30, 9, "Center"))], id="forgetFace")
    foreground = node("Foreground", [{"type": "Widget", "width": CANVAS_W, "height": CANVAS_H,
                                      "anchor": anchor("Center", 0, -CANVAS_H)}],
                      [title, close, note, forget, player()] + screens(), id="parentUI")
    canvas = node("Canvas", [{"type": "Widget", "width": CANVAS_W, "height": CANVAS_H}],
                  [background, particles(), foreground], scale=[1080 / CANVAS_H, 1080 / CANVAS_H, 1])
    ref = lambda i: "#" + i
    # The room's parts, each with its own job (see faceroom/face_room_2d.h).
    room = {
        "type": "FaceRoom2D",
        "parentUI": ref("parentUI"), "noCamerasFoundUI": ref("noCamerasFound"),
        "captureYourFaceUI": ref("captureYourFace"), "exitWithoutSavingUI": ref("exitWithoutSaving"),
        "captureModeUI": ref("captureMode"), "areYouHappyWithThisCaptureUI": ref("areYouHappy"),
        "chooseHairstyleUI": ref("chooseHairstyle"), "chooseHairColorUI": ref("chooseHairColor"),
        "confirmFaceRoomUI": ref("confirmFaceRoom"), "noCameraPermissionUI": ref("noCameraPermission"),
        "button": "Sounds/snd_clickButton", "showHideUI": "Sounds/snd_showHideDialog", "faceRoomRoot": ROOT,
    }
    camera = {"type": "FaceRoomCamera", "target": ref("target"), "captureButton": ref("captureButton"),
              "captureButtonText": ref("captureText"), "horizontalMask": "FaceRoom/FaceMask"}
    hair = {"type": "FaceRoomHair", "hair": ref("hair"), "hairIcons": [ref("icon%d" % i) for i in range(1, 7)]}
    stage = {"type": "FaceRoomStage", "player": ref("player"), "backgroundRoot": ref("background"),
             "foregroundRoot": ref("parentUI"), "particleSystemRT": ref("particleHolder"),
             "particleSystemOffsetY": 200, "backgroundParticleSystem": ref("particles")}
    note = {"type": "FaceRoomNote", "noteText": ref("note"), "forgetFaceButton": ref("forgetFace")}
    parts = [room, camera, hair, stage, note, {"type": "FaceRoomOrientation"}]
    return node("FaceRoom UI", [{"type": "UIRoot"}, {"type": "UIPanel", "depth": 50}] + parts +
                [{"type": "FaceRoomOptimization"}], [canvas], id="root",
                position=[MENU_FACE_ROOM_X, 0, 0])


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "assets", "Resources", "Prefabs", "FaceRoom UI.json")
    with open(out, "w") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(out))
