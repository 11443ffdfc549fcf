/*
 * Builds the XML that tells the engine where each frame lies in a sheet and how an armature's
 * animations play, and returns it as strings without writing files. Both texts pass names through
 * the same escaping, and armatureFrameName supplies the image names in the skeleton, so an
 * armature's packed frames must carry exactly those names.
 */
#include "Formats.h"

#include <cstdio>
#include <sstream>

namespace artgen {

namespace {

// Attribute values are quoted; names never hold markup, but escape it rather than trust that.
std::string xml(const std::string& value) {
    // Works one character at a time, so the ampersands it adds are not escaped again. Apostrophes
    // pass unchanged because the attributes are in double quotes.
    std::string out;
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string armatureFrameName(const ArmatureArt& armature, const Animation& animation, int index) {
    char suffix[16];
    // Pads to two digits but does not cut: 3 gives _03 and 100 gives _100.
    std::snprintf(suffix, sizeof suffix, "_%02d", index);
    return armature.name + "/" + animation.name + suffix;
}

std::string atlasText(const Sheet& sheet, const std::string& textureFile, const std::string& armatureAtlas) {
    std::ostringstream s;
    if (armatureAtlas.empty())
        s << "<atlas texture=\"" << xml(textureFile) << "\" width=\"" << sheet.width << "\" height=\"" << sheet.height << "\">\n";
    else
        s << "<textureAtlas name=\"" << xml(armatureAtlas) << "\" texture=\"" << xml(textureFile) << "\">\n";
    for (const PackedFrame& f : sheet.frames)
        s << "  <frame name=\"" << xml(f.name) << "\" x=\"" << f.x << "\" y=\"" << f.y << "\" w=\"" << f.width
          << "\" h=\"" << f.height << "\"/>\n";
    // Must test the same condition as the opening tag, or the root element would not match.
    s << (armatureAtlas.empty() ? "</atlas>\n" : "</textureAtlas>\n");
    return s.str();
}

std::string skeletonXmlText(const ArmatureArt& armature, const std::string& atlasName) {
    std::ostringstream s;
    s << "<armature name=\"" << xml(armature.name) << "\" atlas=\"" << xml(atlasName) << "\">\n";
    for (const Animation& a : armature.animations) {
        s << "  <animation name=\"" << xml(a.name) << "\">\n";
        for (int i = 0; i < a.frames; ++i) {
            s << "    <frame image=\"" << xml(armatureFrameName(armature, a, i)) << "\" duration=\"" << a.frameSeconds << "\"";
            for (const FrameEvent& e : a.events)
                if (e.frame == i) s << " event=\"" << xml(e.name) << "\"";
            s << "/>\n";
        }
        s << "  </animation>\n";
    }
    s << "</armature>\n";
    return s.str();
}

}  // namespace artgen
