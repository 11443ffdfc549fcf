#pragma once
// Draw order inside the board node, where the birds, their glue, their covers
// (cages, crowns) and their clouds all live, so that the tutorial dimming can
// lie over every one of them and a highlighted position can rise above it with
// its whole stack in the same order.
#include "core/GlobalConstants.h"

namespace BoardZOrder {

inline constexpr int cell = 0;
inline constexpr int grass = 30;
inline constexpr int glue = Global::glueZOrder;
// Cages and crowns: over their bird, its glue and a climbing jumper, under a cloud.
inline constexpr int cover = 190;
inline constexpr int cloud = Global::starCloudZOrder;
inline constexpr int dimming = 300;
// A highlighted position's stack, above the dimming.
inline constexpr int raisedCell = 310;
inline constexpr int raisedGlue = 311;
inline constexpr int raisedCover = 312;
inline constexpr int raisedCloud = 313;
// The marks of the cells a prop is aimed at, over everything at their position.
inline constexpr int propTarget = 320;

static_assert(cell < grass && grass < glue && glue < cover && cover < cloud && cloud < dimming &&
              dimming < raisedCell);

}  // namespace BoardZOrder
