#pragma once
// Object addresses as sim scripts and dumps write them:
//   tag:T, tag:T[i]   the first (or i-th) object with the tag, in scene order
//   name:N            the first object with the name
//   path:/A/B         names from a scene root; where siblings share a name the second and later
//                     are written Name[1], Name[2], ...
//   type:Component    the first object carrying a component of that registered type
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;

std::string objectPath(const GameObject& object);
// Null when nothing matches or the address is malformed (then `error` says why).
GameObject* findByAddress(Engine& engine, std::string_view address, std::string* error = nullptr);

} // namespace engine
