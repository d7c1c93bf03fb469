#include "game/ui/StatsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/history/HistoryStore.h"

namespace Alleycraft {

namespace {
const char* const OPPONENT_KEYS[] = {"", "solo", "computer", "two"};
const char* const OPPONENT_NAMES[] = {"All Opponents", "1 Player", "vs Computer", "2 Players"};

constexpr engine::Color GAME_LINE{0.55f, 0.80f, 1.0f, 1.0f};
constexpr engine::Color AVERAGE_LINE{1.0f, 0.80f, 0.25f, 1.0f};
constexpr engine::Color PIN_NEVER{0.85f, 0.88f, 0.95f, 1.0f};
constexpr engine::Color PIN_ALWAYS{0.85f, 0.15f, 0.12f, 1.0f};
// Canvas units: a line a finger's chart can read on a phone, each game's point a round mark on it.
constexpr float LINE_WIDTH = 5.0f;
constexpr float MARKER_SIZE = 14.0f;

int opponentIndex(const std::string& key) {
    for (int i = 0; i < 4; ++i)
        if (key == OPPONENT_KEYS[i]) return i;
    return 0;
}
}  // namespace

StatsPanel::StatsPanel() { subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&StatsPanel::onButtonClickCBF); }

void StatsPanel::onButtonClickCBF(const std::string& buttonID) {
    if (buttonID == "Stats") {
        refresh();
        if (mainPanel) mainPanel->setActive(false);
        if (statsPanel) statsPanel->setActive(true);
    } else if (buttonID == "StatsBack") {
        if (statsPanel) statsPanel->setActive(false);
        if (mainPanel) mainPanel->setActive(true);
    } else if (buttonID == "StatsAlley") {
        m_filter.alley = m_filter.alley >= alleys ? 0 : m_filter.alley + 1;
        refresh();
    } else if (buttonID == "StatsOpponent") {
        m_filter.opponent = OPPONENT_KEYS[(opponentIndex(m_filter.opponent) + 1) % 4];
        refresh();
    }
}

void StatsPanel::refresh() {
    std::vector<MatchRecord> matches;
    if (HistoryStore* store = HistoryStore::of(engine())) {
        std::string error;
        matches = store->load(error);
        if (!error.empty()) engine::Log::warning("STATS: the history could not be read: " + error);
    }
    m_figures = computeFigures(matches, m_filter);
    // One line a refresh: the browser test reads the count back after the page reloads.
    engine::Log::info("STATS: " + std::to_string(m_figures.games) + (m_figures.games == 1 ? " game" : " games") +
                      " shown");
    if (figuresLabel) {
        figuresLabel->text =
            HistoryStore::of(engine()) ? formatFigures(m_figures) : "No history is kept on this device.";
    }
    if (alleyCaption)
        alleyCaption->text = m_filter.alley ? "Alley " + std::to_string(m_filter.alley) : std::string("All Alleys");
    if (opponentCaption) opponentCaption->text = OPPONENT_NAMES[opponentIndex(m_filter.opponent)];

    // The chart: the last games, and the running average of every game counted up to each.
    m_gamePoints.clear();
    m_averagePoints.clear();
    const int n = static_cast<int>(m_figures.totals.size());
    const int from = std::max(0, n - CHART_GAMES);
    // Fewer games than the chart holds spread over its width, a few at least apart.
    const float slots = static_cast<float>(std::max(n - from, 10));
    long sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += m_figures.totals[static_cast<std::size_t>(i)];
        if (i < from) continue;
        const float x = (static_cast<float>(i - from) + 0.5f) / slots;
        const float average = static_cast<float>(sum) / static_cast<float>(i + 1);
        m_gamePoints.push_back({x, static_cast<float>(m_figures.totals[static_cast<std::size_t>(i)]) / CHART_TOP});
        m_averagePoints.push_back({x, average / CHART_TOP});
    }
    if (chartCaption)
        chartCaption->text = n ? "Last " + std::to_string(n - from) + (n - from == 1 ? " game" : " games") +
                                     "  (blue: score, gold: running average)"
                               : "No games yet";
    drawChart();

    const std::array<float, 10> shares = pinLeftShares(m_figures);
    for (std::size_t p = 0; p < 10; ++p) {
        const float s = std::clamp(shares[p] * 2.0f, 0.0f, 1.0f);  // half the time is already deep red
        if (rackPins[p])
            rackPins[p]->color = {PIN_NEVER.r + (PIN_ALWAYS.r - PIN_NEVER.r) * s,
                                  PIN_NEVER.g + (PIN_ALWAYS.g - PIN_NEVER.g) * s,
                                  PIN_NEVER.b + (PIN_ALWAYS.b - PIN_NEVER.b) * s, 1.0f};
        if (rackShares[p]) {
            // No first ball counted: nothing to tell, as the figures' "-" (not "0%", which is a finding).
            char buf[16];
            if (m_figures.leaveBalls == 0)
                std::snprintf(buf, sizeof buf, "%d\n-", static_cast<int>(p) + 1);
            else
                std::snprintf(buf, sizeof buf, "%d\n%.0f%%", static_cast<int>(p) + 1, shares[p] * 100.0f);
            rackShares[p]->text = buf;
        }
    }
    if (rackCaption)
        rackCaption->text = "Left standing after the first ball\n(" + std::to_string(m_figures.leaveBalls) +
                            (m_figures.leaveBalls == 1 ? " ball)" : " balls)");
}

engine::ui::Polyline& StatsPanel::line(engine::ui::Polyline*& kept, const char* name) {
    if (!kept) {
        engine::GameObject& o = chartArea->createChild(name);
        auto& rt = o.addComponent<engine::ui::RectTransform>();
        rt.anchorMin = {0.0f, 0.0f};
        rt.anchorMax = {1.0f, 1.0f};
        rt.sizeDelta = {0.0f, 0.0f};
        kept = &o.addComponent<engine::ui::Polyline>();
        kept->width = LINE_WIDTH;
        kept->markerSize = MARKER_SIZE;
    }
    return *kept;
}

void StatsPanel::drawChart() {
    if (!chartArea) return;
    // Scores above the chart's top run along its edge.
    auto inPlot = [](std::vector<engine::Vec2> points) {
        for (engine::Vec2& p : points) p.y = std::clamp(p.y, 0.0f, 1.0f);
        return points;
    };
    // The average first: the games' line crosses over it.
    engine::ui::Polyline& average = line(m_averageLine, "ChartAverage");
    average.color = AVERAGE_LINE;
    average.points = inPlot(m_averagePoints);
    engine::ui::Polyline& games = line(m_gameLine, "ChartGames");
    games.color = GAME_LINE;
    games.points = inPlot(m_gamePoints);
}

}  // namespace Alleycraft
