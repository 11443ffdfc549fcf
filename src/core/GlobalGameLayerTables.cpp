/*
 * Defines the idle odds per cell type; Grass, FeatherCrown and WoodBird keep a row with 0 so that
 * a lookup still finds them, unlike the types left out.
 */
#include "core/GlobalGameLayerTables.h"

const std::map<StarType, float> GameLayerTables::idleAnimationChance = {
    {StarType::Normal, 0.15f},
    {StarType::Grass, 0.f},
    {StarType::Eagle, 0.5f},
    {StarType::Egg, 0.5f},
    {StarType::Rabbit, 0.5f},
    {StarType::Cage, 0.25f},
    {StarType::SnowBlock, 0.5f},
    {StarType::BridgeHorizontal, 0.5f},
    {StarType::BridgeVertical, 0.5f},
    {StarType::BridgeFourWay, 0.5f},
    {StarType::FeatherCrown, 0.f},
    {StarType::IceBird1, 0.5f},
    {StarType::IceBird2, 0.5f},
    {StarType::IceBird3, 0.5f},
    {StarType::Owl, 0.5f},
    {StarType::WoodBird, 0.f},
};
