/*
 * Builds an off-screen target, fonts, a painter and a scene drawer once, then reuses them for each
 * world passed to Draw; Take adds the PNG write. Whether painter_ exists is the mark of a usable
 * target: when the target failed, it stays null and both calls return false.
 */
#include "app/demo/DemoScreenshot.h"

#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "platform/base/PointerInput.h"
#include "platform/draw/Painter.h"
#include "platform/draw/SceneDrawer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "text/Localization.h"

namespace zentrak {

DemoScreenshot::DemoScreenshot()
    : target_(std::make_unique<OffscreenTarget>(kCanvasWidth, kCanvasHeight)),
      fonts_(std::make_unique<FontLibrary>()),
      drawer_(std::make_unique<SceneDrawer>()) {
    if (target_->Ok()) {
        painter_ = std::make_unique<Painter>(target_->Renderer(), *fonts_);
        CanvasViewport viewport;
        // Window and canvas have the same size, so one canvas unit is one pixel of the image.
        viewport.Resize(Vec2(kCanvasWidth, kCanvasHeight), Vec2(kCanvasWidth, kCanvasHeight));
        painter_->SetViewport(viewport);
        painter_->SetDirectSurface(target_->Surface());
    }
}

// Defined here because the unique_ptr members need their complete types, which the header only
// forward-declares.
DemoScreenshot::~DemoScreenshot() = default;

bool DemoScreenshot::Draw(GameWorld& world) {
    if (!painter_) return false;
    // Set before each drawing, since successive calls may bring another world or a changed
    // language.
    painter_->SetLanguage(world.Texts().GetCid());
    drawer_->Draw(world.GetScene(), *painter_);
    return true;
}

bool DemoScreenshot::Take(GameWorld& world, const std::string& path, std::string* error) {
    if (Draw(world)) return target_->SavePng(path, error);
    if (error) *error = "the image could not be drawn";
    return false;
}

void DemoScreenshot::RegisterVerb() {
    ScriptVerbs::Register("screenshot", {"screenshot FILE",
                                         [](const ScriptArgs& a) {
                                             return a.Count() == 1 ? std::string()
                                                                   : std::string("needs one file name");
                                         },
                                         [](ScriptContext& c, const ScriptArgs& a) {
                                             // One renderer for every shot of the run: fonts and texts are
                                             // opened once.
                                             static DemoScreenshot shooter;
                                             std::string error;
                                             if (shooter.Take(c.World(), a[0], &error)) return std::string();
                                             // Flagged before the error is returned, so that
                                             // HeadlessRunner ends with status 1 (file not
                                             // written) and not 2 (bad script).
                                             c.FileNotWritten();
                                             return "cannot write screenshot " + a[0] + ": " + error;
                                         }});
}

}  // namespace zentrak
