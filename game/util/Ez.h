#pragma once
// Small helpers for scene components: position setters, distances, random draws, number and
// time formatting, object reuse.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace gulliver {

class IDcomponent;

class Ez {
public:
    static void PosX(engine::Component* obj, float v);
    static void PosY(engine::Component* obj, float v);

    static glm::vec2 Lpos(const engine::Component* obj);
    static glm::vec2 Lpos(const engine::GameObject* obj);
    static void Lpos(engine::Component* obj, glm::vec2 pos);  // keeps the local z
    static void LposX(engine::Component* obj, float v);
    static void LposY(engine::Component* obj, float v);
    static void LposX(engine::GameObject* obj, float v);
    static void LposY(engine::GameObject* obj, float v);
    static void LposZ(engine::Component* obj, float v);

    static float GetDistance(glm::vec2 pos1, glm::vec2 pos2) { return glm::length(pos1 - pos2); }
    static float GetDistance(glm::vec3 pos1, glm::vec3 pos2) { return glm::length(pos1 - pos2); }
    static float GetEdistance(glm::vec2 pos1, glm::vec2 pos2, float flexible, float factor);
    static float GetEdistanceSqr(glm::vec2 pos1, glm::vec2 pos2, float flexible, float factor);
    // 1 or less: from lies inside the ellipse of half-axes w and h around to.
    static float RatioEllipse(glm::vec2 from, glm::vec2 to, float w, float h);
    static float ToDegree(float rad) { return rad * 180.f / 3.1415927f; }

    static int Random(int from, int to) { return engine::Random::Range(from, to); }          // to excluded
    static float Random(float from, float to) { return engine::Random::Range(from, to); }    // both included
    static int Randomize(int value, float from, float to);
    static float Randomize(float value, float from, float to);

    // value with leading zeros to n digits (n up to 18); 7, 3 gives "007"; 123, 2 gives "23".
    static std::string ToString(int value, int n);
    static bool nonUnicode(std::string_view str);  // holds anything outside ASCII

    static std::string ConvertMoney(std::int64_t value, bool KM = false, bool change = false);
    static std::string ConvertMoney(int value, bool KM = false, bool change = false) {
        return ConvertMoney(static_cast<std::int64_t>(value), KM, change);
    }
    static std::string ConvertMoney(float value, bool KM = false, bool change = false);
    // 0 when what is left is not a number.
    static int GetMoneyValue(std::string_view str);
    static std::string StringShorten(std::string_view value, int len);  // counts UTF-8 characters

    static std::string ConvertTime(std::int64_t value, bool h = false, bool d = false);
    static std::string ConvertTime(int value, bool h = false, bool d = false) {
        return ConvertTime(static_cast<std::int64_t>(value), h, d);
    }
    static std::string ConvertTime(double value, bool h = false, bool d = false);
    static std::string ConvertTime(float value, bool h = false, bool d = false) {
        return ConvertTime(static_cast<double>(value), h, d);
    }

    static std::int64_t TickCount();  // whole seconds of the system's tick count

    // Stops the tweens of each object and hides it.
    static void Refresh(const std::vector<engine::GameObject*>& list);

    template <class T>
    static std::optional<T> GetRandom(std::span<const T> list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static std::optional<T> GetRandom(const std::vector<T>& list) {
        return GetRandom(std::span<const T>(list));
    }

    // Object reuse: the first hidden object of the pool, else a copy of element t added to it.
    // Copies are made by engine::Instantiate of the live object, which throws when it cannot copy.
    static engine::GameObject* GetClone(std::vector<engine::GameObject*>& list, int t);
    static IDcomponent* GetClone(std::vector<IDcomponent*>& list, int id, engine::Transform* parent);

    // A weighted random index; -1 when no weight is positive.
    static int GetRandomWithRatio(const std::vector<float>& list);
    static int GetRandomWithRatio(std::span<const float> list);
    // Each index as often as the whole part of its weight, topped up by weighted draws to count;
    // shuffled. Lowers the weights it is given.
    static std::vector<int> GetRandomListFair(std::vector<float>& list, int count);
};

}  // namespace gulliver
