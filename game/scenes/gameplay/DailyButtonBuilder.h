#pragma once
// The home display's Daily button and its line of the streak and the day's best ("DailyButton" in
// assets/layout.json), with the component that plays the daily (game/daily/DailyPlay.h).
namespace engine {
class Transform;
}

namespace gulliver {

void BuildDailyButton(engine::Transform* canvasRoot);

}  // namespace gulliver
