#pragma once
// A small reader for the XML-shaped asset descriptions (atlases, armature
// skeletons and textures): elements with quoted attributes, nesting, the
// five standard entities, comments and a leading declaration. No text
// content, namespaces or DTDs; anything else is an error with its line.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Result.h"

namespace engine {

struct XmlElement {
    std::string name;
    // In document order; a name may repeat (several frame events, say).
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    int line = 0;

    const std::string* attribute(std::string_view key) const;
    std::vector<std::string> attributeAll(std::string_view key) const;
};

// The document's root element; errors read "<source>:<line>: what".
Result<XmlElement> parseXml(const std::string& text, const std::string& source);

// "<source>:<line>: " for a message about an element; made only when there is one to report.
std::string xmlWhere(const std::string& source, const XmlElement& e);

}  // namespace engine
