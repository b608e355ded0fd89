#pragma once
// CanvasPart: the components the canvas walk (engine/ui/CanvasFrame.h) looks for on every object —
// canvases, graphics, masks and groups — identify themselves through this one interface, so the walk
// needs a single type check per component instead of one per kind.
namespace Engine {

enum class CanvasPartKind { Canvas, Graphic, Mask, Group };

class CanvasPart {
public:
    virtual ~CanvasPart() = default;
    virtual CanvasPartKind PartKind() const = 0;
};

}  // namespace Engine
