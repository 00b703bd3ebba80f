/*
 * Keeps the script verbs in one program-wide map from name to verb, filled through Register and
 * read by Find and All.
 */
#include "app/script/ScriptVerbs.h"

namespace zentrak {
namespace {

std::map<std::string, ScriptVerb, std::less<>>& Registry() {
    static std::map<std::string, ScriptVerb, std::less<>> verbs;
    return verbs;
}

}  // namespace

void ScriptVerbs::Register(std::string name, ScriptVerb verb) {
    Registry().insert_or_assign(std::move(name), std::move(verb));
}

const ScriptVerb* ScriptVerbs::Find(std::string_view name) {
    const auto& verbs = Registry();
    const auto it = verbs.find(name);
    // The pointer survives later registrations, since map nodes do not move.
    return it == verbs.end() ? nullptr : &it->second;
}

const std::map<std::string, ScriptVerb, std::less<>>& ScriptVerbs::All() {
    return Registry();
}

}  // namespace zentrak
