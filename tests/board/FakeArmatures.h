#pragma once
// Registers a small armature for every cell armature name, with the still,
// idle and explode animations a cell asks for, so tests can see which
// animation a cell plays without any asset files.
namespace boardtest {

void registerCellArmatures();

}  // namespace boardtest
