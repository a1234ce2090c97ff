#pragma once
// The one-line text-input dialog, drawn by the engine above everything else.
//
// `get_string_async` opens it with a prompt and a default value and returns its id. While it
// is open it takes all input: typed text (IME composition included, so Hangul can be entered),
// Backspace, Enter or its confirm button, Escape or its cancel button. The answer reaches
// every instance as an async event of kind dialog: status 1 with the text when confirmed,
// status 0 (and the default text) when cancelled. One dialog at a time: opening a second
// cancels the first. The prompt is rich-text markup (escape any player text in it); what
// the player types is taken as plain text, one line of at most 100 characters.

#include <string>

namespace plat {

int get_string_async(const std::string& prompt, const std::string& default_value);
bool dialog_is_open();

}  // namespace plat
