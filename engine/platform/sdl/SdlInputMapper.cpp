#include "engine/platform/sdl/SdlInputMapper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
// SDL stamps every event in milliseconds since its start: the moment the device reported it, which
// under load can be well before the frame that reads it.
double seconds(Uint32 timestamp) { return static_cast<double>(timestamp) / 1000.0; }

Vec2 pointerAt(const Input& input) { return {input.mousePosition().x, input.mousePosition().y}; }

// Within half a pixel: the lift (or release) is where the last movement left the pointer.
bool samePoint(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= 0.5f && std::fabs(a.y - b.y) <= 0.5f; }

// A lift or release at `at`, `stamp`, after the last movement at `movedAt`, `moveTime`.
bool restedBefore(Vec2 at, double stamp, Vec2 movedAt, double moveTime) {
    return moveTime >= 0.0 && stamp - moveTime >= SdlInputMapper::LIFT_REST && samePoint(at, movedAt);
}
}  // namespace

void SdlInputMapper::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    m_drawableWidth = std::max(drawableWidth, 1);
    m_drawableHeight = std::max(drawableHeight, 1);
    m_scaleX = windowWidth > 0 ? static_cast<float>(m_drawableWidth) / windowWidth : 1.0f;
    m_scaleY = windowHeight > 0 ? static_cast<float>(m_drawableHeight) / windowHeight : 1.0f;
}

Vec2 SdlInputMapper::toPixels(float x, float y) const {
    return {x * m_scaleX, static_cast<float>(m_drawableHeight) - y * m_scaleY};
}

Vec2 SdlInputMapper::normalisedToPixels(float x, float y) const {
    return {x * m_drawableWidth, (1.0f - y) * m_drawableHeight};
}

std::string SdlInputMapper::keyName(const char* sdlName) {
    std::string s = sdlName ? sdlName : "";
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void SdlInputMapper::beginFrame(Input& input) {
    input.beginFrame();
    std::erase_if(m_touches, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Cancelled;
    });
    for (TrackedTouch& t : m_touches) {
        t.touch.deltaPosition = {};
        t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.heard = t.endPending;
        t.endPending = false;
    }
    m_pointerMovedThisFrame = false;
}

SdlInputMapper::TrackedTouch* SdlInputMapper::findTouch(std::int64_t touchId, std::int64_t fingerId) {
    for (TrackedTouch& t : m_touches)
        if (t.sdlTouch == touchId && t.sdlFinger == fingerId && t.touch.phase != TouchPhase::Ended &&
            t.touch.phase != TouchPhase::Cancelled && !t.endPending)
            return &t;
    return nullptr;
}

int SdlInputMapper::freeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(m_touches.begin(), m_touches.end(),
                         [id](const TrackedTouch& t) { return t.touch.fingerId == id; }))
            return id;
}

void SdlInputMapper::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            m_pointerMovedAt = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            m_pointerMoveTime = seconds(e.motion.timestamp);
            m_pointerMovedThisFrame = true;
            input.setPointer(m_pointerMovedAt);
            input.setPointerMoveTime(m_pointerMoveTime);
            break;
        case SDL_MOUSEBUTTONDOWN:
            input.setPointer(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.button.button == SDL_BUTTON_LEFT) {
                m_pointerHeld = true;
                m_pointerMovedAt = pointerAt(input);
                m_pointerMoveTime = seconds(e.button.timestamp);
                m_pointerMovedThisFrame = true;
                input.setPointerMoveTime(m_pointerMoveTime);
                input.pressPrimary(seconds(e.button.timestamp));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            input.setPointer(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.button.button == SDL_BUTTON_LEFT) {
                const double stamp = seconds(e.button.timestamp);
                if (m_pointerHeld && restedBefore(pointerAt(input), stamp, m_pointerMovedAt, m_pointerMoveTime))
                    input.setPointerResting(true);
                m_pointerHeld = false;
                input.releasePrimary(stamp);
            }
            break;
        case SDL_FINGERDOWN: {
            TrackedTouch t;
            t.sdlTouch = e.tfinger.touchId;
            t.sdlFinger = e.tfinger.fingerId;
            t.touch.fingerId = freeFingerId();
            t.touch.position = normalisedToPixels(e.tfinger.x, e.tfinger.y);
            t.touch.phase = TouchPhase::Began;
            t.touch.eventTime = seconds(e.tfinger.timestamp);
            t.touch.pressPosition = t.touch.position;
            t.touch.pressTime = t.touch.eventTime;
            m_touches.push_back(t);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TrackedTouch* t = findTouch(e.tfinger.touchId, e.tfinger.fingerId);
            if (!t) break;
            const Vec2 p = normalisedToPixels(e.tfinger.x, e.tfinger.y);
            const double stamp = seconds(e.tfinger.timestamp);
            const bool rested = restedBefore(p, stamp, t->touch.position, t->touch.eventTime);
            t->touch.deltaPosition = t->touch.deltaPosition + (p - t->touch.position);
            t->touch.position = p;
            t->touch.eventTime = stamp;
            t->heard = true;
            const bool began = t->touch.phase == TouchPhase::Began;
            if (e.type == SDL_FINGERUP) {
                if (began) {
                    t->endPending = true;
                } else if (rested) {
                    // The frame shows the rest, the next one the lift.
                    t->touch.phase = TouchPhase::Stationary;
                    t->endPending = true;
                } else {
                    t->touch.phase = TouchPhase::Ended;
                }
            } else if (!began) {
                t->touch.phase = TouchPhase::Moved;
            }
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.keyDown(keyName(SDL_GetKeyName(e.key.keysym.sym)));
            break;
        case SDL_KEYUP:
            input.keyUp(keyName(SDL_GetKeyName(e.key.keysym.sym)));
            break;
        default:
            break;
    }
}

void SdlInputMapper::endFrame(Input& input, double now) {
    // A frame that brought no movement is a rest only once the silence has lasted; until then the
    // finger is taken to be travelling between two of its reports.
    const auto silent = [now](double since) { return now < 0.0 || since < 0.0 || now - since >= RESTING_SILENCE; };
    for (TrackedTouch& t : m_touches)
        if (!t.heard && t.touch.phase == TouchPhase::Stationary && !silent(t.touch.eventTime))
            t.touch.phase = TouchPhase::Moved;
    if (m_pointerHeld && !m_pointerMovedThisFrame && now >= 0.0 && m_pointerMoveTime >= 0.0 &&
        now - m_pointerMoveTime >= RESTING_SILENCE)
        input.setPointerResting(true);
    std::vector<Touch> touches;
    touches.reserve(m_touches.size());
    for (const TrackedTouch& t : m_touches) touches.push_back(t.touch);
    input.setTouches(std::move(touches));
}

void SdlInputMapper::cancelAll(Input& input) {
    for (TrackedTouch& t : m_touches) {
        t.touch.phase = TouchPhase::Cancelled;
        t.endPending = false;
        t.heard = true;
    }
    m_pointerHeld = false;
    input.releasePrimary();
}

}  // namespace engine
