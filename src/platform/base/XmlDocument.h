#pragma once
// XmlDocument: the XML reader of the game's data files (string tables, level pieces).
// Parse copies the document into a plain tree of nodes, so callers never see the parser library.
// The predefined entities and character references are decoded; entities a doctype declares are
// not (their references stay as written: DeclaresEntities() tells a loader to say so); comments,
// processing instructions and the doctype are dropped; whitespace-only text is kept so that inner
// texts stay exact. A document whose elements nest deeper than MAX_DEPTH is refused: no data file
// of the game needs a tenth of that, and the tree is walked recursively.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

namespace zentrak {

struct XmlNode {
    enum class Kind { Declaration, Element, Text };

    Kind kind = Kind::Element;
    std::string name;   // qualified name ("string", "android:string"); empty for text
    std::string value;  // decoded text of a text or CDATA node
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order, decoded
    std::vector<XmlNode> children;

    bool IsElement() const { return kind == Kind::Element; }
    // The name without its namespace prefix (the part after the last ':').
    std::string_view LocalName() const;
    // The value of the attribute, or nullptr when the element has none of that name.
    const std::string* Attribute(std::string_view attributeName) const;
    // All text inside the node, concatenated in document order.
    std::string InnerText() const;
};

class XmlDocument {
public:
    static constexpr int MAX_DEPTH = 64;

    // Whether the nodes below node nest deeper than MAX_DEPTH levels, found without recursion.
    // For the loaders that read a parsed document themselves.
    static bool NestsTooDeep(const pugi::xml_node& node);

    // Parses text; on failure the document is left empty and Error() says why.
    bool Parse(std::string_view text);
    const std::string& Error() const { return error_; }
    // Whether the document's doctype declares entities of its own (which are left unexpanded).
    bool DeclaresEntities() const { return declaresEntities_; }

    // Top-level nodes in document order (the declaration, when present, comes first).
    const std::vector<XmlNode>& Nodes() const { return nodes_; }
    // The first top-level element, or nullptr when there is none.
    const XmlNode* Root() const;

private:
    std::vector<XmlNode> nodes_;
    std::string error_;
    bool declaresEntities_ = false;
};

}  // namespace zentrak
