#pragma once
// What a loading scene leads to.
enum class LoadTarget : int { Map = 0, Game = 1 };
