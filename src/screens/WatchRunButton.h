#pragma once
// WatchRunButton: a button that shows a kept run again ("watch again" on the result card, the best
// run at home). It sits on the button's row, so it keeps running while the button is hidden: the
// button shows only while the run can be watched (IReplayWatching), and the visible buttons of
// the row stay centred, `step` apart.

#include <vector>

#include "platform/base/Component.h"

namespace zentrak {

class Button;
class RectTransform;

class WatchRunButton : public ComponentOf<WatchRunButton> {
public:
    enum class Run { Last, Best };

    // Adds the component to the row's object: `button` is one of `row`.
    static WatchRunButton& Attach(SceneObject& rowObject, Run run, Button& button,
                                  std::vector<RectTransform*> row, float step, float showAfter = 0);

    Run run = Run::Last;
    Button* button = nullptr;
    std::vector<RectTransform*> row;
    float step = 0;
    float showAfter = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Watch();
    bool Watchable() const;
    void Show(bool shown);
    bool shown_ = true;
    double rowShownAt_ = 0;
};

}  // namespace zentrak
