#pragma once
// Registers a small armature for every cell armature name, with the still,
// idle and explode animations a cell asks for, and stand-in frames for the
// board's pictures, so tests can see what a cell plays and shows without any
// asset files.
namespace boardtest {

void registerCellArmatures();

}  // namespace boardtest
