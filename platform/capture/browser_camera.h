#pragma once
// The camera of the browser build: the page's getUserMedia stream behind the
// same CameraSource a V4L2 webcam uses. The page side (platform/web/pre.js,
// Module.brisquelCamera) counts the cameras the browser offers, asks for the
// stream and draws each new picture of it into a canvas, whose pixels the
// source copies into its frame. On the desktop the browser offers no camera:
// BrowserCameras() is empty and nothing here is ever asked.
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/camera_source.h"

namespace bq {

/// Where the player's answer to the browser's camera question stands.
/// NoCamera: the browser has no camera to give (none there, a camera busy in
/// another program, or a page that is offered none); not a refusal.
enum class BrowserCameraAnswer { Unasked, Pending, Granted, Refused, NoCamera };

/// The browser's camera as one device, "Browser Camera", facing the player
/// (the browser picks the camera that faces the user). Empty when the
/// browser offers no camera, and always on the desktop.
std::vector<CameraDevice> BrowserCameras();

/// Asks the browser for the camera (the browser may ask the player; the
/// answer comes on a later frame). No effect while asked or while open.
void AskBrowserForCamera();
BrowserCameraAnswer BrowserCameraState();
/// The browser's reason for the last refusal or failure ("" when none).
std::string BrowserCameraError();

/// The source for a CameraDevice::Kind::Browser device (nullptr on the desktop).
std::unique_ptr<CameraSource> OpenBrowserCamera(const CameraDevice& device);

}  // namespace bq
