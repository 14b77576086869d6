#include "host/commands/dispatcher.h"

#include <gtest/gtest.h>

#include <set>

#include "contract/host_events.h"
#include "host/commands/command_catalog.h"
#include "host_app.h"

namespace {

using testing_support::HostApp;

std::string outcome(const base::Result<base::Json>& result) {
  return result ? base::dump_json(result.value()) : "!" + result.error();
}

TEST(Dispatcher, AnswersPlatformInfoWithItsKeysInOrder) {
  HostApp t;
  auto reply = t.backend->send("main", t.backend->message("get_platform_info"));
  ASSERT_TRUE(reply) << reply.error();
  auto version = reply->at("version").get<std::string>();
  EXPECT_EQ(base::dump_json(reply.value()),
            R"({"name":"linux","version":")" + version + R"(","display_name":"Linux )" + version + R"("})");
}

TEST(Dispatcher, NamesAreExactAndCaseSensitive) {
  HostApp t;
  for (const char* name :
       {"GET_PLATFORM_INFO", "Get_Tolvek_Drive_Locations", "get_platform_info ", "get_platform", ""}) {
    auto reply = t.backend->send("main", t.backend->message(name));
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), std::string("Command ") + name + " not found");
  }
}

TEST(CommandCatalog, NamesEachCommandAndEventOnce) {
  std::set<std::string> commands;
  for (const auto& spec : host::command_catalog()) commands.insert(spec.name);
  EXPECT_EQ(commands.size(), host::command_catalog().size());
  EXPECT_FALSE(commands.empty());
  std::set<std::string_view> events(host::event_catalog().begin(), host::event_catalog().end());
  EXPECT_EQ(events.size(), host::event_catalog().size());
  EXPECT_TRUE(events.contains(host::event::meeting_detected));
}

// The check the dispatcher makes at start and the test below relies on sees
// both sides: a contract command no area registers, and an entry the contract
// lacks.
TEST(CommandCatalog, ReportsACommandMissingOnEitherSide) {
  fw::CommandTable table = host::build_command_table();
  fw::CommandTable partial;
  for (const auto& name : table.names())
    if (name != "get_platform_info") partial.add(name, *table.kind_of(name), nullptr);
  partial.add("get_platform_infos", fw::CommandKind::Immediate, nullptr);
  EXPECT_EQ(host::catalog_mismatches(partial),
            (std::vector<std::string>{"get_platform_info is in the contract but not registered",
                                      "get_platform_infos is not an application command"}));
}

// Every entry an area registers is held to the catalog: its name, where its
// body runs, and its argument keys (a missing or mistyped key fails the call
// with the exact text before any body runs).
TEST(CommandCatalog, EveryRegisteredEntryKeepsTheContract) {
  auto table = host::build_command_table();
  EXPECT_EQ(host::catalog_mismatches(table), std::vector<std::string>{});

  HostApp t;
  auto valid = [](host::ArgType type) -> base::Json {
    switch (type) {
      case host::ArgType::Boolean:
        return true;
      case host::ArgType::Number:
        return 1;
      case host::ArgType::Array:
        return base::Json::array();
      default:
        return "x";
    }
  };
  auto wrong = [](host::ArgType type) -> base::Json {
    return type == host::ArgType::Boolean ? base::Json("true") : base::Json(true);
  };
  for (const auto& name : table.names()) {
    const auto* spec = host::find_command_spec(name);
    ASSERT_TRUE(spec) << name;
    for (const auto& arg : spec->args) {
      if (arg.type == host::ArgType::StringOrNull) continue;
      base::Json missing = base::Json::object(), mistyped = base::Json::object();
      for (const auto& other : spec->args) {
        if (other.type == host::ArgType::StringOrNull) continue;
        bool same = std::string(other.key) == arg.key;
        if (!same) missing[other.key] = valid(other.type);
        mistyped[other.key] = same ? wrong(arg.type) : valid(other.type);
      }
      EXPECT_EQ(outcome(t.call(name, missing)), "!command " + name + " missing required key " + arg.key);
      std::string invalid = "!invalid args `" + std::string(arg.key) + "` for command `" + name + "`: ";
      EXPECT_EQ(outcome(t.call(name, mistyped)).substr(0, invalid.size()), invalid) << name << " " << arg.key;
    }
  }
}

}  // namespace
