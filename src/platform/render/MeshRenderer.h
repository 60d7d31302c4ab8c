#pragma once
// One coloured part of a visual: a primitive shape placed inside its object. A figure (a keeper,
// a goal frame) is an object with several of these, one per part.
#include "platform/core/Reflection.h"
#include "platform/render/MeshBuilder.h"

#include <string>

namespace engine {

class MeshRenderer : public Component {
public:
    std::string mesh = "box"; // "box", "sphere", "capsule", "cylinder", "plane", "cone", "disc"
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f}; // surface colour; alpha below 1 is see-through
    Vec3 size{1.0f, 1.0f, 1.0f};   // local extent: box edges; others diameter x, height y, depth z
    Vec3 offset{0.0f, 0.0f, 0.0f}; // local position of the part's centre
    Vec3 rotation{0.0f, 0.0f, 0.0f}; // local euler degrees of the part
    bool castShadow = true;          // drawn into the sun's shadow
    int stripes = 0;                 // mown stripes along z on a plane or a box top; 0 = none

    static void reflect(Reflect<MeshRenderer>& r);
    // Resolves the shape name; an unknown one is drawn as a box, with a warning.
    void created() override;

    // The shape to draw (a box for an unknown name).
    MeshKind kind() const;
    // The part's placement inside its object: offset, rotation, then size.
    Mat4 localMatrix() const;
};

} // namespace engine
