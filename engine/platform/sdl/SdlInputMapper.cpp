#include "engine/platform/sdl/SdlInputMapper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// SDL stamps every event in milliseconds since its start: the moment the device reported it, which
// under load can be well before the frame that reads it.
double seconds(Uint32 timestamp) { return static_cast<double>(timestamp) / 1000.0; }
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
        t.endPending = false;
    }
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
            input.setPointer(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
            input.setPointer(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.button.button == SDL_BUTTON_LEFT) input.pressPrimary(seconds(e.button.timestamp));
            break;
        case SDL_MOUSEBUTTONUP:
            input.setPointer(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.button.button == SDL_BUTTON_LEFT) input.releasePrimary(seconds(e.button.timestamp));
            break;
        case SDL_FINGERDOWN: {
            TrackedTouch t;
            t.sdlTouch = e.tfinger.touchId;
            t.sdlFinger = e.tfinger.fingerId;
            t.touch.fingerId = freeFingerId();
            t.touch.position = normalisedToPixels(e.tfinger.x, e.tfinger.y);
            t.touch.phase = TouchPhase::Began;
            t.touch.eventTime = seconds(e.tfinger.timestamp);
            m_touches.push_back(t);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TrackedTouch* t = findTouch(e.tfinger.touchId, e.tfinger.fingerId);
            if (!t) break;
            const Vec2 p = normalisedToPixels(e.tfinger.x, e.tfinger.y);
            t->touch.deltaPosition = t->touch.deltaPosition + (p - t->touch.position);
            t->touch.position = p;
            t->touch.eventTime = seconds(e.tfinger.timestamp);
            const bool began = t->touch.phase == TouchPhase::Began;
            if (e.type == SDL_FINGERUP) {
                if (began)
                    t->endPending = true;
                else
                    t->touch.phase = TouchPhase::Ended;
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

void SdlInputMapper::endFrame(Input& input) {
    std::vector<Touch> touches;
    touches.reserve(m_touches.size());
    for (const TrackedTouch& t : m_touches) touches.push_back(t.touch);
    input.setTouches(std::move(touches));
}

void SdlInputMapper::cancelAll(Input& input) {
    for (TrackedTouch& t : m_touches) {
        t.touch.phase = TouchPhase::Cancelled;
        t.endPending = false;
    }
    input.releasePrimary();
}

}  // namespace engine
