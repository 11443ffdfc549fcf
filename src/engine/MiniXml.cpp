/*
 * Reads a small subset of XML into a tree of XmlElement values by recursive descent, in one
 * forward pass over the text. Parser::document handles what surrounds the root, element calls
 * itself for children, and quoted decodes attribute values. They share one position and one line
 * counter, so code that moves the position must either pass line breaks through advance or know
 * there are none. The first failure is returned up through the callers with the source name and
 * line.
 */
#include "engine/MiniXml.h"

namespace engine {

// Repeated keys are kept by the parser, and the first one wins here; attributeAll gives every
// value in document order. The pointer refers into this element, so it is good only while the
// element and its attributes stay unchanged.
const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

std::vector<std::string> XmlElement::attributeAll(std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& [k, v] : attributes)
        if (k == key) values.push_back(v);
    return values;
}

// Gives the same "source:line: " prefix as the parser's own errors, so problems found later in a
// parsed element read alike. The line is that of the element's opening '<'.
std::string xmlWhere(const std::string& source, const XmlElement& e) {
    return source + ":" + std::to_string(e.line) + ": ";
}

namespace {

class Parser {
public:
    Parser(const std::string& text, const std::string& source) : m_text(text), m_source(source) {}

    Result<XmlElement> document() {
        skipMisc();
        if (startsWith("<?")) {
            std::size_t end = m_text.find("?>", m_pos);
            if (end == std::string::npos) return error("unterminated declaration");
            // The declaration is skipped without reading its contents, so an encoding named there
            // has no effect.
            advanceTo(end + 2);
        }
        skipMisc();
        if (atEnd() || peek() != '<') return error("expected a root element");
        Result<XmlElement> root = element();
        if (!root) return root;
        skipMisc();
        if (!atEnd()) return error("content after the root element");
        return root;
    }

private:
    // Reports the line the parser has reached, which for an unclosed element is the end of the
    // text rather than the opening tag.
    Error error(const std::string& what) const { return fail(m_source + ":" + std::to_string(m_line) + ": " + what); }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Callers must rule out atEnd first; startsWith does its own bounds check.
    char peek() const { return m_text[m_pos]; }
    bool startsWith(const char* s) const {
        for (std::size_t i = m_pos; *s; ++i, ++s)
            if (i >= m_text.size() || m_text[i] != *s) return false;
        return true;
    }
    void advance() {
        if (m_text[m_pos] == '\n') ++m_line;
        ++m_pos;
    }
    void advanceTo(std::size_t pos) {
        while (m_pos < pos && !atEnd()) advance();
    }
    // The C locale's white space and letters, tested inline: these run for every character.
    static bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
    void skipSpace() {
        while (!atEnd() && isSpace(peek())) advance();
    }
    // The end of a run of ordinary characters from the current position.
    template <class Stop>
    std::size_t runEnd(Stop stop) const {
        std::size_t end = m_pos;
        while (end < m_text.size() && !stop(m_text[end])) ++end;
        return end;
    }
    // Whitespace and comments.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (!startsWith("<!--")) return;
            std::size_t end = m_text.find("-->", m_pos);
            // An unterminated comment swallows the rest of the text, and the caller then reports
            // the missing root or the unclosed element.
            advanceTo(end == std::string::npos ? m_text.size() : end + 3);
        }
    }
    // ASCII only, with no special rule for the first character, so a name may begin with a digit.
    // A colon is an ordinary character; prefixes are not interpreted.
    static bool isNameChar(char c) {
        return isAlnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
    }
    // Names hold no line breaks, so the position moves without counting lines.
    std::string name() {
        const std::size_t start = m_pos;
        m_pos = runEnd([](char c) { return !isNameChar(c); });
        return m_text.substr(start, m_pos - start);
    }

    Result<std::string> quoted() {
        if (atEnd() || (peek() != '"' && peek() != '\'')) return error("expected a quoted attribute value");
        char quote = peek();
        advance();
        std::string value;
        while (!atEnd() && peek() != quote) {
            // Plain characters are copied a run at a time; line breaks and markup one by one.
            const std::size_t plain =
                runEnd([quote](char c) { return c == quote || c == '<' || c == '&' || c == '\n'; });
            value.append(m_text, m_pos, plain - m_pos);
            // Jumping without advance keeps the line count right because a run stops before a line
            // break, which is then taken by the advance at the end of the loop.
            m_pos = plain;
            if (atEnd() || peek() == quote) break;
            if (peek() == '<') return error("'<' inside an attribute value");
            if (peek() == '&') {
                static const std::pair<const char*, char> entities[] = {
                    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
                bool known = false;
                for (const auto& [text, c] : entities) {
                    if (startsWith(text)) {
                        value += c;
                        // Decoding resumes after the entity, so its result is not decoded again:
                        // "&amp;lt;" yields "&lt;", not "<".
                        advanceTo(m_pos + std::char_traits<char>::length(text));
                        known = true;
                        break;
                    }
                }
                // Just the five entities above are accepted; a numeric reference such as "&#10;"
                // ends here, as does a bare '&'.
                if (!known) return error("unknown entity in attribute value");
                continue;
            }
            value += peek();
            advance();
        }
        if (atEnd()) return error("unterminated attribute value");
        advance();
        return value;
    }

    Result<XmlElement> element(int depth = 1) {
        // Asset descriptions are a few levels deep; a deeper file is broken
        // and must not exhaust the stack.
        if (depth > 32) return error("elements nested deeper than 32");
        XmlElement e;
        // Taken before the tag is read, since attributes may spread over several lines.
        e.line = m_line;
        advance();  // '<'
        e.name = name();
        // A second declaration, a DOCTYPE or a CDATA section also fails here, because '?' and '!'
        // are not name characters.
        if (e.name.empty()) return error("expected an element name");
        // Room for the usual attributes at once: atlases hold hundreds of five-attribute frames.
        e.attributes.reserve(8);
        for (;;) {
            skipSpace();
            if (atEnd()) return error("unterminated element <" + e.name + ">");
            if (startsWith("/>")) {
                // A self-closing tag returns at once; a plain '>' leaves this loop for the one
                // that reads children.
                advanceTo(m_pos + 2);
                return e;
            }
            if (peek() == '>') {
                advance();
                break;
            }
            std::string key = name();
            if (key.empty()) return error("unexpected character in <" + e.name + ">");
            skipSpace();
            if (atEnd() || peek() != '=') return error("attribute '" + key + "' has no value");
            advance();
            skipSpace();
            Result<std::string> value = quoted();
            if (!value) return Error{value.error()};
            e.attributes.emplace_back(std::move(key), std::move(value.value()));
        }
        for (;;) {
            // Comments and white space between children are dropped, so other text is what reaches
            // the error below.
            skipMisc();
            if (atEnd()) return error("element <" + e.name + "> is not closed");
            // Must be tested before the general '<' case, or a closing tag would be parsed as a
            // child without a name.
            if (startsWith("</")) {
                advanceTo(m_pos + 2);
                std::string closing = name();
                skipSpace();
                if (closing != e.name) return error("</" + closing + "> closes <" + e.name + ">");
                if (atEnd() || peek() != '>') return error("expected '>' after </" + closing);
                advance();
                return e;
            }
            if (peek() != '<') return error("text content is not allowed in <" + e.name + ">");
            // The child consumes its own closing tag, so the loop resumes just past it.
            Result<XmlElement> child = element(depth + 1);
            if (!child) return child;
            e.children.push_back(std::move(child.value()));
        }
    }

    // Both are references, so the caller's strings must outlive the parser; parseXml uses it
    // within a single call, and the resulting tree holds its own copies.
    const std::string& m_text;
    const std::string& m_source;
    std::size_t m_pos = 0;
    int m_line = 1;
};

}  // namespace

Result<XmlElement> parseXml(const std::string& text, const std::string& source) {
    return Parser(text, source).document();
}

}  // namespace engine
