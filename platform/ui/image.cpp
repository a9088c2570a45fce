/*
 * Decides which points of a partly filled image are shown. IsFilledAt settles the plain, full and
 * empty cases itself; otherwise FillPosition maps the point to a distance along the fill, which is
 * compared with the stored amount.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because std::clamp would let it through, its comparisons all being
    // false.
    fill = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

namespace {

// How far along the fill the point lies, 0 at the origin and 1 at the far end.
float FillPosition(const Image& image, glm::vec2 p) {
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return image.fillOrigin == FillOrigin::Right ? 1.0f - p.x : p.x;
        case FillMethod::Vertical:
            return image.fillOrigin == FillOrigin::Top ? 1.0f - p.y : p.y;
        case FillMethod::Radial360: {
            glm::vec2 start{0.0f, -1.0f};
            switch (image.fillOrigin) {
                case FillOrigin::Bottom:
                    start = {0.0f, -1.0f};
                    break;
                case FillOrigin::Right:
                    start = {1.0f, 0.0f};
                    break;
                case FillOrigin::Top:
                    start = {0.0f, 1.0f};
                    break;
                case FillOrigin::Left:
                    start = {-1.0f, 0.0f};
                    break;
            }
            const glm::vec2 d = p - glm::vec2(0.5f);
            // Counter-clockwise angle from the start direction, in (-pi, pi].
            float ccw = std::atan2(start.x * d.y - start.y * d.x, start.x * d.x + start.y * d.y);
            float sweep = image.fillClockwise ? -ccw : ccw;
            constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
            // Moves negative angles into the 0 to one turn range. From Bottom, the point (1, 0.5)
            // lies a quarter turn counter-clockwise and gives 0.25; clockwise, -pi/2 becomes 3pi/2
            // and gives 0.75.
            if (sweep < 0.0f) sweep += kTurn;
            return sweep / kTurn;
        }
    }
    return 0.0f;
}

}  // namespace

bool Image::IsFilledAt(glm::vec2 normalized) const {
    // Full is answered here because the strict comparison below would leave out points at position
    // 1, such as the far edge.
    if (type == ImageType::Simple || fill >= 1.0f) return true;
    if (fill <= 0.0f) return false;
    return FillPosition(*this, normalized) < fill;
}

}  // namespace engine
