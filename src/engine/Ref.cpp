#include "engine/Ref.h"

#include <vector>

namespace engine {

namespace {

// Never destroyed: objects left in it at exit stay reachable instead of
// being freed in an unknown order against other singletons.
std::vector<Ref*>& poolObjects() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}

}  // namespace

Ref* Ref::autorelease() {
    poolObjects().push_back(this);
    return this;
}

namespace AutoreleasePool {

void drain() {
    // Releasing may free objects whose destructors autorelease others; keep
    // going until the pool is empty.
    // The two vectors trade places and keep their capacity, so a busy frame
    // does not regrow the pool from empty.
    auto& objects = poolObjects();
    static auto* batch = new std::vector<Ref*>();
    while (!objects.empty()) {
        batch->swap(objects);
        for (Ref* object : *batch) object->release();
        batch->clear();
    }
}

std::size_t size() { return poolObjects().size(); }

}  // namespace AutoreleasePool

}  // namespace engine
