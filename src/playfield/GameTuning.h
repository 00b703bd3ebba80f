#pragma once
// The game's tuning values: the rules a run is played by and the camera's feel, named once for the
// game and for the bots that play it (the autopilot and the piece checker's human-like player).

#include "platform/base/Math.h"

namespace zentrak::tuning {

// The ball may be off the line this many frames in a row; the next one loses it (or spends a wing).
inline constexpr int kOffLineFrames = 3;
// A wing spent on leaving the line gives this many frames more before the count starts again.
inline constexpr int kWingGraceFrames = 30;
// The intro (the hand showing how to hold the ball) plays while fewer runs than this were started.
inline constexpr int kIntroRuns = 3;

// The camera: how fast the view rises while the ball is held (world units per second, before the
// speed upgrade's factor), how quickly it eases to that speed and back to a stop (per second), its
// sideways lag behind the ball (per second), and its half height, zoomed in slightly while held.
inline constexpr float kViewSpeed = 1.7f;
inline constexpr float kSpeedEaseIn = 2;
inline constexpr float kSpeedEaseOut = 4;
inline constexpr float kFollowX = 0.8f;
inline constexpr float kViewHalfHeight = 6;
inline constexpr float kHeldHalfHeight = 5.5f;
inline constexpr float kZoomEasing = 10;

// The colour bands: every kBandSeconds of held play the background and the gradient overlay fade
// (over kBandFadeSeconds) to the next band; after kBandCycleSeconds the cycle starts again.
inline constexpr int kBandCount = 8;
inline constexpr float kBandSeconds = 10;
inline constexpr float kBandCycleSeconds = 90;
inline constexpr float kBandFadeSeconds = 0.6f;
inline constexpr Color kBandBackground[kBandCount] = {
    Color::FromBytes(150, 70, 255, 255), Color::FromBytes(60, 120, 230, 255),
    Color::FromBytes(10, 180, 180, 255), Color::FromBytes(10, 180, 50, 255),
    Color::FromBytes(180, 180, 10, 255), Color::FromBytes(220, 140, 10, 255),
    Color::FromBytes(240, 50, 50, 255),  Color::FromBytes(245, 90, 220, 255)};
inline constexpr Color kBandOverlay[kBandCount] = {
    Color::FromBytes(100, 230, 255, 200), Color::FromBytes(100, 255, 180, 200),
    Color::FromBytes(210, 255, 100, 200), Color::FromBytes(255, 255, 100, 200),
    Color::FromBytes(100, 255, 200, 200), Color::FromBytes(255, 80, 80, 200),
    Color::FromBytes(210, 100, 200, 200), Color::FromBytes(100, 120, 255, 200)};

}  // namespace zentrak::tuning
