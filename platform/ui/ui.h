#pragma once
// Set-up of the interface module: its component types for data files. The
// per-frame work is installed with UISystem::Install (ui_system.h).
//
// Widget toolkit: Widget, UIPanel, UIRoot, UILabel, UISprite, UITexture,
// UIButton, UIOutline, BoxOutline; engine UI layer names: Image, RawImage, Text, Button,
// Outline (RectTransform is Widget itself).
namespace bq {

void RegisterUITypes();

}  // namespace bq
