#pragma once
// The share sheet and the clipboard it falls back on where the platform has no sheet of its own.

#include <string>
#include <string_view>

namespace zentrak {

// The system share sheet: offers a message to the player's other apps under a title.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void Share(std::string_view title, std::string_view message) = 0;
};

// The system clipboard (SDL's in the window).
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // False when the text could not be copied.
    virtual bool SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
};

// A clipboard that only remembers: headless runs and tests.
class RecordingClipboard final : public IClipboard {
public:
    bool SetText(std::string_view text) override {
        text_.assign(text);
        ++writes_;
        return true;
    }
    std::string GetText() const override { return text_; }
    int Writes() const { return writes_; }

private:
    std::string text_;
    int writes_ = 0;
};

}  // namespace zentrak
