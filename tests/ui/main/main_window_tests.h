/*
 * Declares one factory per suite. Each factory returns a new suite object that the caller owns,
 * and the test program's main runs them in its own list order rather than in the order declared
 * here.
 */
#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace kletko::testing {

// The main window's Qt Test suites, run one after another by one program.
std::unique_ptr<QObject> MakeShellTests();
std::unique_ptr<QObject> MakeEditingTests();
std::unique_ptr<QObject> MakeCommandTests();
std::unique_ptr<QObject> MakeClosingTests();
std::unique_ptr<QObject> MakeHistoryTests();
std::unique_ptr<QObject> MakeGestureTests();
std::unique_ptr<QObject> MakeBlockTests();
std::unique_ptr<QObject> MakeDragLayerTests();
std::unique_ptr<QObject> MakeSourceRoundTripTests();
std::unique_ptr<QObject> MakePastedNamesTests();
std::unique_ptr<QObject> MakeOverviewTests();
std::unique_ptr<QObject> MakeLayersBeneathTests();
std::unique_ptr<QObject> MakeCodeCountsTests();
std::unique_ptr<QObject> MakeFindTests();
std::unique_ptr<QObject> MakeAddedCommandTests();
std::unique_ptr<QObject> MakeInteropCommandTests();

}  // namespace kletko::testing
