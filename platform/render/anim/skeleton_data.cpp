/*
 * Turns skeleton animation JSON into SkeletonData and evaluates its keyed timelines at a given
 * time. Loading goes top down through FromFile, FromJson, ReadGroup and ReadKeys to a ReadValue
 * overload for the single value, and the first error ends it. The samplers keep no state, so times
 * may be asked for in any order, but they depend on the key order that ReadKeys enforces.
 */
#include "platform/render/anim/skeleton_data.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/field_codec.h"
#include "platform/engine/load_context.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace bq {

namespace {

using json = nlohmann::json;

// A comma expression sets err and returns false in one statement, here and below. A number too
// large for a float, such as 1e300, becomes infinite and is refused.
bool ReadValue(const json& j, float& out, std::string& err) {
  if (!j.is_number()) return err = "expected a number", false;
  out = j.get<float>();
  return std::isfinite(out) || (err = "expected a finite number", false);
}

bool ReadValue(const json& j, Vec2& out, std::string& err) {
  float v[2];
  if (!ReadFloats(j, v, 2, 2, err)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadValue(const json& j, Color& out, std::string& err) {
  LoadContext ctx;
  return FieldCodec<Color>::Read(j, out, ctx, err);
}

// null is a valid value and stands for no sprite. The path is checked but not loaded, so a refused
// one is reported with the place of its key.
bool ReadValue(const json& j, std::optional<std::string>& out, std::string& err) {
  if (j.is_null()) return out.reset(), true;
  if (!j.is_string()) return err = "expected a sprite resource path or null", false;
  out = j.get<std::string>();
  if (!Resources::IsSafePath(*out)) return err = "refused sprite path '" + *out + "' (it must stay inside the Resources folder)", false;
  return true;
}

// Raises lastTime instead of assigning it, because the channels of one animation share it.
template <class T>
bool ReadKeys(const json& list, std::vector<SkeletonKey<T>>& out, float& lastTime, std::string& err) {
  if (!list.is_array()) return err = "expected a list of keys", false;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& k = list[i];
    std::string at = "key " + std::to_string(i) + ": ";
    if (!k.is_object()) return err = at + "expected { \"time\", \"value\" }", false;
    SkeletonKey<T> key;
    // A missing time stays 0, which the order check below refuses once an earlier key has a
    // positive time.
    if (k.contains("time") && !ReadValue(k["time"], key.time, err)) return err = at + "time: " + err, false;
    if (!k.contains("value")) return err = at + "missing \"value\"", false;
    if (!ReadValue(k["value"], key.value, err)) return err = at + "value: " + err, false;
    if (k.contains("curve")) {
      if (!k["curve"].is_string() || !ParseAnimEase(k["curve"].get<std::string>(), key.curve))
        return err = at + "unknown curve " + k["curve"].dump(), false;
    }
    // Equal times are allowed and make the value jump at that moment. The binary search in
    // SampleLerp needs times that never decrease.
    if (!out.empty() && key.time < out.back().time) return err = at + "keys must be in time order", false;
    lastTime = std::max(lastTime, key.time);
    out.push_back(std::move(key));
  }
  return true;
}

// Callers put their own name before the message they get, so a fault reads from the outside in:
// animation 'Idle': bone 'Head': rotate: key 2: value: expected a number.
template <class Timeline, class Fn>
bool ReadGroup(const json& group, const char* what, std::vector<Timeline>& out, Fn readChannels, std::string& err) {
  if (!group.is_object()) return err = std::string("\"") + what + "\": expected an object of names", false;
  for (auto& [name, channels] : group.items()) {
    if (!channels.is_object()) return err = std::string(what) + " '" + name + "': expected an object", false;
    Timeline tl;
    if (!readChannels(name, channels, tl, err)) return err = std::string(what) + " '" + name + "': " + err, false;
    out.push_back(std::move(tl));
  }
  return true;
}

float Mix(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Mix(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
Color Mix(Color a, Color b, float k) { return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)}; }

// Mixes the two keys around t by the eased share of the way between them. With linear keys of -4
// at time 0 and 4 at 0.6, t = 0.3 gives k = 0.5 and the value 0. Without keys, out is left
// untouched, so a caller's default survives.
template <class T>
bool SampleLerp(const std::vector<SkeletonKey<T>>& keys, float t, T& out) {
  if (keys.empty()) return false;
  if (t <= keys.front().time) return out = keys.front().value, true;
  if (t >= keys.back().time) return out = keys.back().value, true;
  // The checks above leave t strictly between the first and last times, so next is neither begin
  // nor end and next - 1 exists. Where keys share a time, a is the last of them.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const SkeletonKey<T>& k) { return v < k.time; });
  const auto& b = *next;
  const auto& a = *(next - 1);
  float span = b.time - a.time;
  float k = span > 0 ? EvaluateEase(a.curve, (t - a.time) / span) : 1.f;
  out = Mix(a.value, b.value, k);
  return true;
}

}  // namespace

// The pointer leads into animations and is valid until that vector changes or is destroyed.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::vector<std::string> SkeletonData::BoneNames() const {
  std::vector<std::string> out;
  for (const auto& a : animations)
    for (const auto& b : a.bones)
      if (std::find(out.begin(), out.end(), b.bone) == out.end()) out.push_back(b.bone);
  return out;
}

std::vector<std::string> SkeletonData::SlotNames() const {
  std::vector<std::string> out;
  for (const auto& a : animations)
    for (const auto& s : a.slots)
      if (std::find(out.begin(), out.end(), s.slot) == out.end()) out.push_back(s.slot);
  return out;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const json& root, std::string path, std::string& err) {
  auto data = std::make_shared<SkeletonData>();
  data->path = std::move(path);
  if (!root.is_object() || !root.contains("animations") || !root["animations"].is_object())
    return err = "expected { \"animations\": { ... } }", nullptr;
  // nlohmann::json keeps object members sorted by key, so animations are stored in name order, not
  // file order.
  for (auto& [name, a] : root["animations"].items()) {
    SkeletonClip clip;
    clip.name = name;
    float last = 0;
    std::string at = "animation '" + name + "': ";
    if (!a.is_object()) return err = at + "expected an object", nullptr;
    bool ok = true;
    if (a.contains("bones"))
      ok = ReadGroup<BoneTimeline>(a["bones"], "bone", clip.bones, [&](const std::string& n, const json& c, BoneTimeline& tl, std::string& e) {
        tl.bone = n;
        for (auto& [channel, keys] : c.items()) {
          bool good = channel == "translate" ? ReadKeys(keys, tl.translate, last, e)
                      : channel == "rotate"  ? ReadKeys(keys, tl.rotate, last, e)
                      : channel == "scale"   ? ReadKeys(keys, tl.scale, last, e)
                                             : (e = "unknown channel (expected translate, rotate or scale)", false);
          if (!good) return e = channel + ": " + e, false;
        }
        return true;
      }, err);
    // Slots are skipped once the bones have failed, so err still holds the first message.
    if (ok && a.contains("slots"))
      ok = ReadGroup<SlotTimeline>(a["slots"], "slot", clip.slots, [&](const std::string& n, const json& c, SlotTimeline& tl, std::string& e) {
        tl.slot = n;
        for (auto& [channel, keys] : c.items()) {
          bool good = channel == "color"    ? ReadKeys(keys, tl.color, last, e)
                      : channel == "alpha"  ? ReadKeys(keys, tl.alpha, last, e)
                      : channel == "sprite" ? ReadKeys(keys, tl.sprite, last, e)
                                            : (e = "unknown channel (expected color, alpha or sprite)", false);
          if (!good) return e = channel + ": " + e, false;
        }
        return true;
      }, err);
    if (!ok) return err = at + err, nullptr;
    // last covers bone and slot channels alike and is 0 for a clip without keys. An explicit
    // duration replaces it and may be shorter or longer than the keys.
    clip.duration = last;
    if (a.contains("duration")) {
      std::string e;
      if (!ReadValue(a["duration"], clip.duration, e) || clip.duration < 0) return err = at + "duration: expected a number of seconds", nullptr;
    }
    data->animations.push_back(std::move(clip));
  }
  return data;
}

std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::filesystem::path& file, std::string path) {
  std::ifstream in(file);
  // With exceptions turned off, bad text gives a discarded value. A file that cannot be opened
  // ends the same way, as its stream yields no text.
  json root = json::parse(in, nullptr, false);
  if (root.is_discarded()) {
    Log::Error("SkeletonData: " + path + ": not valid JSON");
    return nullptr;
  }
  std::string err;
  auto data = FromJson(root, path, err);
  if (!data) Log::Error("SkeletonData: " + path + ": " + err);
  return data;
}

void SkeletonData::RegisterResourceLoader() {
  Resources::RegisterLoader<SkeletonData>({".skel.json"}, [](const std::filesystem::path& file, std::string_view path) {
    return FromFile(file, std::string(path));
  });
}

bool SampleTimeline(const std::vector<SkeletonKey<float>>& keys, float t, float& out) { return SampleLerp(keys, t, out); }
bool SampleTimeline(const std::vector<SkeletonKey<Vec2>>& keys, float t, Vec2& out) { return SampleLerp(keys, t, out); }

bool SampleTimeline(const std::vector<SkeletonKey<Color>>& keys, float t, Color& out) { return SampleLerp(keys, t, out); }

// Tells two cases apart: nullptr means no key has been reached, a pointer to nullopt means the key
// in force shows no sprite. Among keys of equal time the later one wins.
const std::optional<std::string>* SampleSprite(const SlotTimeline& slot, float t) {
  const auto& keys = slot.sprite;
  if (keys.empty()) return nullptr;
  const std::optional<std::string>* v = nullptr;
  for (const auto& k : keys)
    if (k.time <= t) v = &k.value;
  return v;
}

}  // namespace bq
