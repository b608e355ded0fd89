#pragma once
// How a block of text sits inside its rectangle.
namespace Engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
enum class TextOverflow { Wrap, Overflow };  // Wrap breaks lines at the rectangle's width

}  // namespace Engine
