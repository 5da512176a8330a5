// The About box: the program's picture beside its credits, composed anew
// each time the box opens, with the tile-set author's words when a module
// supplies them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/module/module.h"
#include "platform/ui/desktop.h"

// A growing text that keeps no buffer until it has a character to hold.
class APCString {
public:
    APCString() = default;
    virtual ~APCString() = default;
    APCString(const APCString&) = delete;
    APCString& operator=(const APCString&) = delete;

    // Appending nothing leaves the string as it was.
    void Append(std::string_view text);
    const char* Text() const { return buffer_ ? buffer_.get() : ""; }
    uint32_t Length() const { return length_; }

private:
    std::unique_ptr<char[]> buffer_;
    uint32_t length_ = 0;
};

inline constexpr int32_t IDC_ABOUT_TEXT = 1006;

// tileSetModule: the loaded tile-set module, or null for the built-in set.
std::string AboutText(const Module* tileSetModule);

// ABOUT_DLG's behaviour: the text on opening; only "&Ok" closes the box.
DialogHandler AboutDialogHandler(const Module* tileSetModule);

// Command 116: the modal box over the main window.
void ShowAbout(Desktop& desktop, const Module& program, const Module* tileSetModule);
