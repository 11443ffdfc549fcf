/*
 * Checks the small XML parser and the image size reader, mainly on input they must refuse. Both
 * return a result with either a value or an error that begins with the source name passed in. The
 * parser adds the line, and its tests compare the beginning of the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ImageInfo.h"
#include "engine/MiniXml.h"

using namespace engine;

namespace {

TEST(MiniXmlTest, ReadsElementsAttributesAndEntities) {
    // The repeated attribute "e" is accepted and both values are kept in order.
    Result<XmlElement> doc = parseXml(
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<a x='1' y=\"&lt;&amp;&quot;\">\n  <b e=\"p\" e=\"q\"/>\n  <c></c>\n</a>\n",
        "f");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc->name, "a");
    EXPECT_EQ(*doc->attribute("x"), "1");
    EXPECT_EQ(*doc->attribute("y"), "<&\"");
    ASSERT_EQ(doc->children.size(), 2u);
    EXPECT_EQ(doc->children[0].attributeAll("e"), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(doc->children[0].line, 4);
    EXPECT_EQ(doc->attribute("missing"), nullptr);
}

TEST(MiniXmlTest, MalformedInputIsAnErrorWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "f:1: expected a root element"},
        {"<a>\n<b>\n</a>", "f:3: </a> closes <b>"},
        {"<a x=1/>", "f:1: expected a quoted attribute value"},
        {"<a x=\"1/>", "f:1: unterminated attribute value"},
        {"<a x=\"<\"/>", "f:1: '<' inside an attribute value"},
        {"<a x=\"&bogus;\"/>", "f:1: unknown entity"},
        {"<a>\ntext</a>", "f:2: text content is not allowed in <a>"},
        {"<a/><b/>", "f:1: content after the root element"},
        {"<a\n\n", "f:3: unterminated element <a>"},
        {"<a x/>", "f:1: attribute 'x' has no value"},
        {"<?xml", "f:1: unterminated declaration"},
        {"<a>", "f:1: element <a> is not closed"},
    };
    std::string deep;
    // Far beyond the limit of 32, so the parser must give up on depth before it reaches the end
    // and finds unclosed elements.
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    Result<XmlElement> tooDeep = parseXml(deep, "f");
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_EQ(tooDeep.error(), "f:1: elements nested deeper than 32");
    for (const Case& c : cases) {
        Result<XmlElement> doc = parseXml(c.text, "f");
        ASSERT_FALSE(doc.ok()) << c.text;
        EXPECT_EQ(doc.error().rfind(c.error, 0), 0u) << c.text << " -> " << doc.error();
    }
}

TEST(ImageInfoTest, TruncatedOrForeignHeadersAreErrors) {
    // The lengths are given because the data contains zero bytes, at which a plain C string would
    // end. The last eight bytes are width and height, high byte first: 0x0100 is 256 and 0x20 is
    // 32.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                            std::string("\0\0\x01\x00\0\0\0\x20", 8);
    Result<Size> size = readImageSize(png, "p.png");
    ASSERT_TRUE(size.ok()) << size.error();
    EXPECT_EQ(*size, Size(256, 32));
    // Cut to 20 of its 24 bytes, the PNG has its width but no height. The other two are a foreign
    // format and a WEBP container with an unknown chunk tag.
    for (const std::string& bad : {png.substr(0, 20), std::string("GIF89a........................"),
                                   std::string("RIFF\0\0\0\0WEBPVP8Z..............", 30)}) {
        Result<Size> r = readImageSize(bad, "x");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error().rfind("x: ", 0), 0u) << r.error();
    }
}

}  // namespace
