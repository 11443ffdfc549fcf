#pragma once
// Screen layouts by file name ("GameLayer.csb"): a JSON node tree in the
// format of docs/layout-format.md. A ".csb" name is looked up as given and
// then with ".json" in its place, through FileUtils' search paths.
#include <string>

#include "engine/Node.h"
#include "engine/Result.h"

namespace engine {

class LayoutLoader {
public:
    // The layout's root node (autoreleased), or an error naming the file and
    // the place: "file:line:column: what" for malformed JSON, "file: <path>:
    // what" (a JSON pointer to the node or field) for a bad node.
    static Result<Node*> load(const std::string& fileName);
    // The same from text already read; `source` names it in errors.
    static Result<Node*> loadFromText(const std::string& text, const std::string& source);
    // As load, but a failure is reported as a missing asset and an empty
    // node named after the file is returned, so a screen still builds.
    static Node* createNode(const std::string& fileName);
};

}  // namespace engine
