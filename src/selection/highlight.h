// The highlight colours that mark articles in the plan: the emission colour
// of an article's own material shows whether it is selected, part of the
// group selection, colliding or neutral.
#pragma once

#include "platform/scene/scene_object.h"

namespace selection {

inline constexpr platform::scene::Color kSelectedColour{0.439216f, 0.858824f, 0.576471f, 1.0f};
inline constexpr platform::scene::Color kGroupColour{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr platform::scene::Color kCollisionColour{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::scene::Color kNeutralColour{1.0f, 1.0f, 1.0f, 1.0f};

// Sets the emission colour of the article's own material.
inline void setHighlight(platform::scene::SceneObject* article, const platform::scene::Color& colour) {
    if (article)
        article->material().own().front.emission = colour;
}

} // namespace selection
