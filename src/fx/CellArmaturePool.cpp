/*
 * Stacks spare armatures per name, so the last one put back is the first taken again.
 */
#include "fx/CellArmaturePool.h"

engine::RefPtr<engine::Armature> CellArmaturePool::take(const std::string& name) {
    const auto kept = m_spares.find(name);
    // take() leaves emptied lists in the map, and back() needs an element.
    if (kept == m_spares.end() || kept->second.empty()) return {};
    engine::RefPtr<engine::Armature> armature = std::move(kept->second.back());
    kept->second.pop_back();
    return armature;
}

void CellArmaturePool::put(engine::RefPtr<engine::Armature> armature) {
    if (!armature->getArmatureData()) return;
    // Whoever showed it last no longer hears its frame events.
    armature->getAnimation()->setFrameEventCallFunc(nullptr);
    auto& kept = m_spares[armature->getArmatureName()];
    kept.push_back(std::move(armature));
}

std::size_t CellArmaturePool::size() const {
    std::size_t count = 0;
    // Lists of 2, 0 and 1 armatures give 3.
    for (const auto& [name, kept] : m_spares) count += kept.size();
    return count;
}
