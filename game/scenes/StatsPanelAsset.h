#pragma once
// The main menu's Stats panel and the main panel's button that opens it; the results panel's record line.

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Alleycraft {

/// Builds the Stats panel inside `content` (the menu's content object) and a "Stats" button on
/// `mainPanel`; `alleys` is the number of alleys the alley filter steps through.
void buildStatsPanel(engine::GameObject& content, engine::GameObject& mainPanel, int alleys);
/// The line of the results panel `resultsPanel` that says when a match set a record (built hidden).
engine::ui::Text& buildRecordNotice(engine::GameObject& resultsPanel);

}  // namespace Alleycraft
