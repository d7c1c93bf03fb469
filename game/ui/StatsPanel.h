#pragma once
// The menu's Stats panel: the player's figures from the match history, filtered by alley and by
// opponent, a line chart of the last games with the running average, and a picture of the rack
// shaded by how often each pin stood after the first ball. Its buttons arrive as hub onButtonPress
// identifiers: "Stats" opens it (hiding the main panel), "StatsBack" closes it, "StatsAlley" and
// "StatsOpponent" step through the filters.

#include <array>
#include <string>
#include <vector>

#include "game/core/HubComponent.h"
#include "game/history/HistoryFigures.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Polyline;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class StatsPanel : public HubComponent {
public:
    StatsPanel();

    /// Games the chart shows, the latest last.
    static constexpr int CHART_GAMES = 30;
    /// The chart's height stands for this many pins.
    static constexpr int CHART_TOP = 300;

    engine::GameObject* statsPanel = nullptr;  // the panel itself
    engine::GameObject* mainPanel = nullptr;   // hidden while the panel shows
    engine::ui::Text* figuresLabel = nullptr;  // "name: value" lines
    engine::ui::Text* alleyCaption = nullptr;  // the alley filter's button caption
    engine::ui::Text* opponentCaption = nullptr;
    engine::ui::Text* chartCaption = nullptr;
    engine::GameObject* chartArea = nullptr;        // the plot, the lines are laid in it
    std::array<engine::ui::Image*, 10> rackPins{};  // by pin number - 1
    std::array<engine::ui::Text*, 10> rackShares{};
    engine::ui::Text* rackCaption = nullptr;
    int alleys = 3;  // the alley filter steps through All, 1 .. alleys

    /// Hub: the panel's buttons (see the header comment); other identifiers are ignored.
    void onButtonClickCBF(const std::string& buttonID);
    /// Reads the history again and redraws everything for the current filters.
    void refresh();

    const HistoryFilter& filter() const { return m_filter; }
    const HistoryFigures& figures() const { return m_figures; }
    /// The chart's points as fractions of the plot (x 0..1 left to right, y 0..1 of CHART_TOP):
    /// the games, then the running average.
    const std::vector<engine::Vec2>& gamePoints() const { return m_gamePoints; }
    const std::vector<engine::Vec2>& averagePoints() const { return m_averagePoints; }

private:
    void drawChart();
    // The chart's line kept in `kept`, made in the plot on first use.
    engine::ui::Polyline& line(engine::ui::Polyline*& kept, const char* name);

    HistoryFilter m_filter;
    HistoryFigures m_figures;
    std::vector<engine::Vec2> m_gamePoints, m_averagePoints;
    engine::ui::Polyline* m_gameLine = nullptr;  // children of chartArea, redrawn in place
    engine::ui::Polyline* m_averageLine = nullptr;
};

}  // namespace Alleycraft
