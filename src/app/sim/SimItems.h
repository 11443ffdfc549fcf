#pragma once
// The --items credits ("code=n,...").
#include <string>

#include "engine/Result.h"

// Adds the items to the profile; the codes are the item types' text codes.
engine::Status creditItems(const std::string& text);
