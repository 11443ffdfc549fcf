// Lookup of a layout node by name: which node answers when several share it.
#include "engine/NodeFind.h"

#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Node.h"

namespace {

engine::Node* named(engine::Node* parent, const std::string& name) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

// root
// ├── sprites
// │   └── frame (a subtree of leaves only)
// ├── panel
// │   └── inner
// │       └── score (deep in the first subtree)
// ├── board
// │   └── score (in a later subtree)
// └── title (a direct child)
TEST(NodeFindTest, DirectChildrenFirstThenEachSubtreeInChildOrder) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Node* frame = named(named(root, "sprites"), "frame");
    engine::Node* panel = named(root, "panel");
    engine::Node* deepScore = named(named(panel, "inner"), "score");
    engine::Node* board = named(root, "board");
    named(board, "score");
    engine::Node* title = named(root, "title");
    named(panel, "title");

    struct Case {
        engine::Node* under;
        const char* name;
        engine::Node* found;
    };
    for (const Case& c : {Case{root, "title", title}, Case{root, "score", deepScore}, Case{root, "frame", frame},
                          Case{board, "score", board->getChildren().front()}, Case{root, "missing", nullptr},
                          Case{nullptr, "score", nullptr}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::findNode(c.under, c.name), c.found);
    }
    EXPECT_EQ(Utils::find<engine::Label>(root, "title"), nullptr) << "a node of another kind is not found";
}

}  // namespace
