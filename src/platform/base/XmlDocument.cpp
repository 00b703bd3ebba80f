/*
 * Parses XML with pugixml and copies the result into XmlNode trees that own their strings, so the
 * parser's document can go when Parse returns. Parse clears the old state, loads the text, checks
 * the depth and only then lets the recursive Convert run. Root and Attribute return pointers into
 * the stored tree, so the next Parse leaves them dangling.
 */
#include "platform/base/XmlDocument.h"

#include <pugixml.hpp>

namespace zentrak {
namespace {

// parse_declaration alone would turn off the default flags (entity decoding among them). The
// doctype is kept only to see whether it declares entities.
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata | pugi::parse_doctype;

void AppendText(const XmlNode& node, std::string& out) {
    if (node.kind == XmlNode::Kind::Text) out += node.value;
    for (const XmlNode& child : node.children) AppendText(child, out);
}

// Fills to and returns true, or returns false for a node kind the tree does not hold, which the
// caller then drops with its whole subtree.
bool Convert(const pugi::xml_node& from, XmlNode& to) {
    switch (from.type()) {
        case pugi::node_declaration:
            to.kind = XmlNode::Kind::Declaration;
            to.name = from.name();
            break;
        case pugi::node_element:
            to.kind = XmlNode::Kind::Element;
            to.name = from.name();
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            to.kind = XmlNode::Kind::Text;
            to.value = from.value();
            return true;
        default:
            return false;
    }
    for (const pugi::xml_attribute& a : from.attributes()) to.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : from.children()) {
        XmlNode node;
        if (Convert(child, node)) to.children.push_back(std::move(node));
    }
    return true;
}

}  // namespace

std::string_view XmlNode::LocalName() const {
    std::string_view n = name;
    const size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// With duplicate names the first one wins. The pointer is into this node's own attribute list.
const std::string* XmlNode::Attribute(std::string_view attributeName) const {
    for (const auto& [key, val] : attributes)
        if (key == attributeName) return &val;
    return nullptr;
}

std::string XmlNode::InnerText() const {
    std::string out;
    AppendText(*this, out);
    return out;
}

bool XmlDocument::NestsTooDeep(const pugi::xml_node& node) {
    // pugixml's walk keeps its place in the tree itself, so it runs in constant stack.
    struct DepthWalker final : pugi::xml_tree_walker {
        bool tooDeep = false;
        bool for_each(pugi::xml_node&) override {
            // Depth counts from 0 at the children of the starting node, and text nodes count too.
            // Depths 0 to 63 pass and 64 is refused; returning false ends the walk there, so a
            // later node cannot reset the flag.
            tooDeep = depth() >= MAX_DEPTH;
            return !tooDeep;
        }
    } walker;
    pugi::xml_node(node).traverse(walker);
    return walker.tooDeep;
}

bool XmlDocument::Parse(std::string_view text) {
    nodes_.clear();
    error_.clear();
    declaresEntities_ = false;
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), kParseFlags);
    if (!result) {
        error_ = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return false;
    }
    // This must come before Convert, whose recursion is bounded only by this limit.
    if (NestsTooDeep(doc)) {
        error_ = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return false;
    }
    for (const pugi::xml_node& child : doc.children()) {
        // Looked at before Convert, which rejects the doctype and so loses its text.
        if (child.type() == pugi::node_doctype)
            declaresEntities_ = declaresEntities_ ||
                                std::string_view(child.value()).find("<!ENTITY") != std::string_view::npos;
        XmlNode node;
        if (!Convert(child, node)) continue;
        if (node.kind == XmlNode::Kind::Text) continue;  // whitespace around the root element
        nodes_.push_back(std::move(node));
    }
    return true;
}

// Skips a leading declaration. The result is null before the first Parse and after a failed one.
const XmlNode* XmlDocument::Root() const {
    for (const XmlNode& node : nodes_)
        if (node.IsElement()) return &node;
    return nullptr;
}

}  // namespace zentrak
