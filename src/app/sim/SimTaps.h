#pragma once
// The --taps list ("r,c;PROP@r,c;...") and the --items credits ("code=n,...").
#include <string>
#include <vector>

#include "engine/Result.h"

struct SimTap {
    std::string text;  // as given, for messages
    std::string prop;  // a prop's text code, or "" for a plain board tap
    int row = 0;
    int col = 0;
};

// Rows and columns 0 to 8 (row 0 at the bottom); a message names a bad entry.
engine::Result<std::vector<SimTap>> parseTaps(const std::string& text);
// Adds the items to the profile; the codes are the item types' text codes.
engine::Status creditItems(const std::string& text);
