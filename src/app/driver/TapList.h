#pragma once
// The tap list both programs take with --taps, entries separated by ';':
//   r,c          the board cell at row r, column c (row 0 at the bottom, column 0 at the left; 0 to 8)
//   PROP@r,c     the prop's button in the bottom panel, then the cell; PROP is a board prop's text code
//                (refresh, bombone, bombcol, colorbrush, bombcolor)
//   key:NAME     a key pressed and released, as the keyboard or a gamepad gives it to the game's key
//                controls (pindora only: pindora-sim runs no key controls and refuses it); NAME is one of
//                keyNames below
//   press:NAME   the centre of the visible node of that name that takes touches (a dialog's button,
//                say), or failing that, of one inside a layer that takes them (a level's prop picture)
//   down:X,Y     a finger put down at the point X,Y of the world, in design units (and move:X,Y, up:X,Y,
//                cancel:X,Y for the rest of its touch): what the game records of a player's touches, so
//                a replay feeds the level exactly those; a third number names another finger (down:X,Y,1)
// A new kind of entry is one more Kind and one more branch in parseTapEntry.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Event.h"
#include "engine/Result.h"
#include "engine/Types.h"

struct TapEntry {
    enum class Kind { Cell, Prop, Press, Key, Touch };
    Kind kind = Kind::Cell;
    std::string text;  // as written, for messages
    int row = 0;
    int col = 0;
    PropType prop = PropType::Refresh;  // Prop only
    std::string node;                   // Press only: the node's name
    engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;  // Key only
    // Touch only: what the finger does, where and which finger.
    engine::EventTouch::EventCode phase = engine::EventTouch::EventCode::BEGAN;
    engine::Vec2 point;
    int finger = 0;
    bool operator==(const TapEntry&) const = default;
};

// The names key: entries take, as "up, down, ..." for messages.
extern const char* const keyNames;

// Every entry checked; an error names the first bad entry, and an empty
// entry (";;" or a trailing ';') is one.
engine::Result<std::vector<TapEntry>> parseTapList(const std::string& text);

// The entry of one touch as the dispatcher routed it; its text reads back to the same floats.
TapEntry touchEntry(engine::EventTouch::EventCode phase, int finger, engine::Vec2 point);
