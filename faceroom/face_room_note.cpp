/*
 * Sets the note line and decides whether the forget button shows. ShowNote replaces the text and
 * starts a timer that brings the privacy line back.
 */
#include "faceroom/face_room_note.h"

#include <filesystem>

#include "faceroom/face_image/face_file.h"
#include "faceroom/face_room_hair.h"
#include "platform/engine/entity.h"
#include "platform/ui/ui_label.h"

void FaceRoomNote::Describe(bq::TypeBuilder<FaceRoomNote>& t) {
  t.Field("noteText", &FaceRoomNote::noteText);
  t.Field("forgetFaceButton", &FaceRoomNote::forgetFaceButton);
}

void FaceRoomNote::ShowPrivacyNote() {
  if (noteText) noteText->text = string_privacyNote;
}

void FaceRoomNote::ShowNote(const std::string& note) {
  if (!noteText) return;
  noteText->text = note;
  // Without this, a note shown 3 seconds after another would be wiped after 1 second by the first
  // one's timer.
  if (restoreNote_) StopRoutine(restoreNote_);
  restoreNote_ = StartRoutine(RestoreNoteLater());
}

bq::Routine FaceRoomNote::RestoreNoteLater() {
  co_await bq::Seconds(kNoteSeconds);
  ShowPrivacyNote();
}

void FaceRoomNote::RefreshForgetButton() {
  if (!forgetFaceButton) return;
  // Comes before the file check, so that a face still being written counts as stored.
  FaceFile::WaitForSave();
  forgetFaceButton->SetActive(std::filesystem::exists(FaceFile::Path()) || FaceRoomHair::HasSavedChoice());
}
