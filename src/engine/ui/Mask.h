#pragma once
// Mask: clips everything below its object to the object's rect, for drawing and for ray casts (a
// tap outside a scroll area's viewport does not reach its hidden items). Masks nest: children of two
// masks show only where both rects overlap. A rotated mask clips to the bounding box of its rect.
// The object's own graphic is drawn unless showMaskGraphic is off (it still takes ray casts).
// A canvas with overrideSorting below a mask starts its own drawing and is not clipped by it.
//
// Template fields: "showMaskGraphic".
#include "engine/core/Component.h"
#include "engine/ui/CanvasPart.h"

namespace Engine {

class Reflector;

class Mask : public Component, public CanvasPart {
public:
    bool showMaskGraphic = true;

    static void Reflect(Reflector& r);
    CanvasPartKind PartKind() const override { return CanvasPartKind::Mask; }
};

}  // namespace Engine
