/*
 * Measures how long menus take to fill, in two pairs that share the TimeFilling loop. The first
 * sets one bulk call with action data against plain Qt menus, both with 5000 items in 100 menus.
 * The second uses the action manager on both sides, with 5000 items against 500, so its ratio
 * shows how the cost grows. Each side hands TimeFilling a callable, which gets the manager and the
 * window's menu bar.
 */
#include "KQBenchmark.h"

#include <KQGUIActionManager.h>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>

namespace {

constexpr int numItems = 5000;
constexpr int itemsPerMenu = 50;
constexpr int blockSize = 15;
constexpr int blocksPerMenu = 3;

/// "Item0", "Item1", ...
std::vector<KQstr> MakeNames(const char* prefix, int count)
{
    std::vector<KQstr> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(prefix + QString::number(i));
    return names;
}

/// Times @p fill alone, each time on a new window whose manager has the menu bar "Bar".
template <class Fill>
void TimeFilling(benchmark::State& state, Fill fill)
{
    for (auto _ : state) {
        QMainWindow window;
        KQGUIActionManager_c manager(&window, "Manager");
        manager.AddMenuBar("Bar");
        QElapsedTimer timer;
        timer.start();
        fill(manager, *window.menuBar());
        // The time is passed in seconds, so 2,500,000 ns become 0.0025. The window and manager are
        // built before the timer starts and destroyed after this reading.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

// TimeFilling reports its own times, which count only in manual time mode; otherwise the set-up of
// each window would be measured too.
void UseManualTime(benchmark::internal::Benchmark* benchmark)
{
    constexpr int iterations = 10;
    benchmark->UseManualTime()->Iterations(iterations);
}

void BuildFromActionData(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    const auto menus = MakeNames("Menu", numItems / itemsPerMenu);
    const auto items = MakeNames("Item", numItems);
    KQActionData_c data;
    // Item 4999 goes to menu 4999 / 50 = 99, the last of the 100 names.
    for (int i = 0; i < numItems; ++i)
        data.AddItem(menus[i / itemsPerMenu], items[i], items[i]);

    TimeFilling(state, [&](KQGUIActionManager_c& manager, QMenuBar&) {
        for (const KQstr& menu : menus)
            manager.AddRootItem("Bar", menu, menu);
        if (manager.AddActionData({}, &data) != KQGUIActionManager_c::error_c::eErr_None
            || !manager.ItemExists(items.back()))
            state.SkipWithError("The items were not added.");
    });
}

void BuildWithQt(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    const auto menus = MakeNames("Menu", numItems / itemsPerMenu);
    const auto items = MakeNames("Item", numItems);

    TimeFilling(state, [&](KQGUIActionManager_c&, QMenuBar& bar) {
        QMenu* menu = nullptr;
        for (int i = 0; i < numItems; ++i) {
            if (i % itemsPerMenu == 0)
                menu = bar.addMenu(menus[i / itemsPerMenu]);
            menu->addAction(items[i]);
        }
    });
}

const KQBench::Pair_c menuBuild("menu_build", BuildFromActionData, BuildWithQt, UseManualTime);

template <int count>
void PlaceIntoBlocks(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    const auto menus = MakeNames("Menu", count);
    const auto blocks = MakeNames("Block", count);
    const auto items = MakeNames("Item", count);

    TimeFilling(state, [&](KQGUIActionManager_c& manager, QMenuBar&) {
        for (int i = 0; i < count; ++i) {
            // A menu takes 15 * 3 = 45 items, so item 45 is the first of both Menu1 and Block3.
            // The menu is added before its blocks and a block before its items, because each call
            // names the level above.
            const KQstr& menu = menus[i / (blockSize * blocksPerMenu)];
            const KQstr& block = blocks[i / blockSize];
            if (i % (blockSize * blocksPerMenu) == 0)
                manager.AddRootItem("Bar", menu, menu);
            if (unsigned int number = 0; i % blockSize == 0)
                manager.AddBlock(menu, block, number);
            if (manager.AddItemToBlock(block, items[i], items[i]) != KQGUIActionManager_c::error_c::eErr_None)
                state.SkipWithError("An item was not added.");
        }
    });
}

// If the cost per item stays the same, the ratio is near 10; a higher one means that items get
// dearer as their number grows.
const KQBench::Pair_c menuGrowth("menu_growth", PlaceIntoBlocks<numItems>, PlaceIntoBlocks<numItems / 10>,
                                 UseManualTime);

} // namespace
