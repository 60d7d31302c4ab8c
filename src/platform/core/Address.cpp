/*
 * Translates between scene objects and the text addresses that name them. objectPath climbs from
 * an object to its root and writes a path; findByAddress cuts an address at its first colon and
 * searches by the kind before it. Tags, names and types are looked up by scanning the engine's
 * object list, while a path is walked one generation at a time from the roots. Both directions
 * number same-named siblings from 0 in list order, so they must keep counting alike for a written
 * path to lead back to its object.
 */
#include "platform/core/Address.h"

#include "platform/core/Engine.h"

#include <charconv>

namespace engine {
namespace {

// Splits "Name[2]" into ("Name", 2); plain names have index 0.
bool splitIndexed(std::string_view s, std::string_view& name, int& index) {
    index = 0;
    name = s;
    if (s.empty() || s.back() != ']') {
        return true;
    }
    // The last bracket opens the index, so "a[b][2]" splits into "a[b]" and 2.
    auto open = s.rfind('[');
    if (open == std::string_view::npos) {
        return false;
    }
    std::string_view digits = s.substr(open + 1, s.size() - open - 2);
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it cannot use and accepts a minus sign, so the end
    // pointer check refuses "Name[2x]" and the sign check refuses "Name[-1]". Empty brackets and
    // numbers too large for an int come back as an error code.
    if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0) {
        return false;
    }
    name = s.substr(0, open);
    return true;
}

} // namespace

// Recurses up the parents, then appends this object's own part. The index is the number of earlier
// siblings with the same name: after two others called Coin, a root Coin becomes "/Coin[2]", while
// the first stays "/Coin".
std::string objectPath(const GameObject& object) {
    const std::vector<GameObject*>* siblings = nullptr;
    std::vector<GameObject*> roots;
    if (object.parent()) {
        siblings = &object.parent()->children();
    } else {
        roots = object.engine().roots();
        siblings = &roots;
    }
    int index = 0;
    for (GameObject* s : *siblings) {
        if (s == &object) {
            break;
        }
        if (s->name() == object.name()) {
            ++index;
        }
    }
    // Built by appending: g++ 12 sees a false overlap in chains of operator+ at -O2.
    std::string path = object.parent() ? objectPath(*object.parent()) : std::string();
    path.append("/").append(object.name());
    if (index > 0) {
        path.append("[").append(std::to_string(index)).append("]");
    }
    return path;
}

GameObject* findByAddress(Engine& engine, std::string_view address, std::string* error) {
    // Returns null whether or not the caller wants the text, so each failure below is a single
    // return.
    auto setError = [&](std::string msg) {
        if (error) {
            *error = std::move(msg);
        }
        return nullptr;
    };
    auto colon = address.find(':');
    if (colon == std::string_view::npos) {
        return setError("address \"" + std::string(address) +
                        "\" must start with tag:, name:, path: or type:");
    }
    std::string_view kind = address.substr(0, colon);
    std::string_view rest = address.substr(colon + 1);
    if (kind == "tag") {
        std::string_view tag;
        int index = 0;
        if (!splitIndexed(rest, tag, index)) {
            return setError("malformed index in \"" + std::string(address) + "\"");
        }
        int seen = 0;
        for (GameObject* o : engine.objects()) {
            // The counter moves only on a matching tag, because && skips the right side otherwise.
            // For tag:T[1] the first match compares 0 with 1, the second 1 with 1.
            if (o->tag() == tag && seen++ == index) {
                return o;
            }
        }
        return setError("no object at \"" + std::string(address) + "\"");
    }
    if (kind == "name") {
        for (GameObject* o : engine.objects()) {
            // The whole rest is compared, so brackets here belong to the name and are no index.
            if (o->name() == rest) {
                return o;
            }
        }
        return setError("no object at \"" + std::string(address) + "\"");
    }
    if (kind == "type") {
        const TypeInfo* type = Registry::instance().find(rest);
        if (!type) {
            return setError("unknown component type \"" + std::string(rest) + "\"");
        }
        for (GameObject* o : engine.objects()) {
            if (o->getComponent(*type)) {
                return o;
            }
        }
        return setError("no object at \"" + std::string(address) + "\"");
    }
    if (kind == "path") {
        if (rest.empty() || rest.front() != '/') {
            return setError("a path starts with /: \"" + std::string(address) + "\"");
        }
        std::vector<GameObject*> level = engine.roots();
        GameObject* current = nullptr;
        std::string_view remaining = rest.substr(1);
        while (true) {
            auto slash = remaining.find('/');
            // Without a further slash the position is npos, and substr then takes everything left
            // as the last part.
            std::string_view part = remaining.substr(0, slash);
            std::string_view name;
            int index = 0;
            if (!splitIndexed(part, name, index)) {
                return setError("malformed index in \"" + std::string(address) + "\"");
            }
            // Cleared for each level, so that a part without a match fails instead of keeping the
            // parent found before.
            current = nullptr;
            int seen = 0;
            for (GameObject* o : level) {
                if (o->name() == name && seen++ == index) {
                    current = o;
                    break;
                }
            }
            if (!current) {
                return setError("no object at \"" + std::string(address) + "\"");
            }
            if (slash == std::string_view::npos) {
                return current;
            }
            remaining = remaining.substr(slash + 1);
            level = current->children();
        }
    }
    return setError("unknown address kind \"" + std::string(kind) + "\"");
}

} // namespace engine
