#include "framework/bridge/bridge.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "framework/bridge/arg_reader.h"
#include "framework/bridge/typed_command.h"
#include "framework/bridge/untrusted_json.h"
#include "test_app.h"

namespace {

using base::Json;
using fw::CommandKind;
using fw::CommandTable;

CommandTable::Prepare with_reader(std::function<base::Result<base::Json>(fw::ArgReader&)> read_and_run) {
  return [read_and_run](const fw::Invocation& call) -> base::Result<CommandTable::Body> {
    fw::ArgReader reader(call.command, call.args);
    auto result = read_and_run(reader);
    if (!reader.ok()) return reader.error();
    return CommandTable::Body([result] { return result; });
  };
}

std::shared_ptr<CommandTable> app_commands() {
  auto table = std::make_shared<CommandTable>();
  table->add("echo", CommandKind::Immediate, with_reader([](fw::ArgReader& args) -> base::Result<base::Json> {
               return base::Json(args.required<std::string>("text"));
             }));
  table->add("set_flag", CommandKind::Immediate, with_reader([](fw::ArgReader& args) -> base::Result<base::Json> {
               args.required<bool>("isRecording");
               return base::Json(nullptr);
             }));
  table->add("save", CommandKind::Immediate, with_reader([](fw::ArgReader& args) -> base::Result<base::Json> {
               auto name = args.required<std::string>("filename");
               auto path = args.optional<std::string>("outputPath");
               return base::Json(path.value_or("default") + "/" + name);
             }));
  table->add("fail", CommandKind::Immediate, with_reader([](fw::ArgReader&) -> base::Result<base::Json> {
               return base::Error{"Upload request failed: boom"};
             }));
  // Arguments are read at once, the body runs on a worker after a delay.
  table->add("sleep", CommandKind::Async, [](const fw::Invocation& call) -> base::Result<CommandTable::Body> {
    fw::ArgReader reader(call.command, call.args);
    auto ms = reader.required<std::int64_t>("ms");
    if (!reader.ok()) return reader.error();
    return CommandTable::Body([ms]() -> base::Result<base::Json> {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return base::Json(ms);
    });
  });
  return table;
}

fw::InvokeHandler dispatcher() {
  auto table = app_commands();
  return [table](const fw::Invocation& call, const fw::Reply& reply) {
    return table->dispatch(call, reply, call.app->runtime());
  };
}

struct Call {
  const char* window;
  const char* origin;
  const char* command;
  const char* args;
  const char* expected;  // a JSON value, or "!" followed by the exact error text
};

class BridgeAdmission : public testing::TestWithParam<Call> {};

TEST_P(BridgeAdmission, AnswersOrRefusesExactly) {
  test::TestApp t(dispatcher());
  const Call& c = GetParam();
  t.backend->set_page_uri(c.window, c.origin);
  auto reply = t.backend->send(c.window, t.backend->message(c.command, base::Json::parse(c.args)));
  std::string expected = c.expected;
  if (expected[0] == '!') {
    ASSERT_FALSE(reply) << base::dump_json(reply.value());
    EXPECT_EQ(reply.error(), expected.substr(1));
  } else {
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply.value(), base::Json::parse(expected));
  }
}

constexpr const char* kApp = "app://localhost/index.html";
constexpr const char* kDev = "http://localhost:1420/index.html";
constexpr const char* kEvil = "https://evil.example/page";

INSTANTIATE_TEST_SUITE_P(
    Table, BridgeAdmission,
    testing::Values(
        Call{"main", kApp, "echo", R"({"text":"hi"})", R"("hi")"},
        Call{"popup", kApp, "echo", R"({"text":"hi"})", R"("hi")"},
        Call{"main", kDev, "echo", R"({"text":"dev"})", R"("dev")"},
        Call{"main", kApp, "ECHO", R"({"text":"hi"})", "!Command ECHO not found"},
        Call{"main", kApp, "nope", "{}", "!Command nope not found"},
        Call{"main", kApp, "echo", "{}", "!command echo missing required key text"},
        Call{"main", kApp, "echo", R"({"text":null})", "!command echo missing required key text"},
        Call{"main", kApp, "set_flag", R"({"isRecording":null})",
             "!invalid args `isRecording` for command `set_flag`: invalid type: null, expected a boolean"},
        Call{"main", kApp, "set_flag", R"({"isRecording":"true"})",
             "!invalid args `isRecording` for command `set_flag`: invalid type: string \"true\", expected a boolean"},
        Call{"main", kApp, "save", R"({"filename":"a.m4a"})", R"("default/a.m4a")"},
        Call{"main", kApp, "save", R"({"outputPath":"/x"})", "!command save missing required key filename"},
        Call{"main", kApp, "fail", "{}", "!Upload request failed: boom"},
        Call{"main", kEvil, "echo", R"({"text":"hi"})", "!Command echo not allowed from origin https://evil.example"},
        Call{"main", "app://evil.example/index.html", "echo", R"({"text":"hi"})",
             "!Command echo not allowed from origin app://evil.example"},
        Call{"main", "http://localhost:14200/", "echo", R"({"text":"hi"})",
             "!Command echo not allowed from origin http://localhost:14200"},
        Call{"main", kApp, "plugin:app|version", "{}", R"("1.2.3")"},
        Call{"main", kDev, "plugin:app|version", "{}", R"("1.2.3")"},
        Call{"popup", kApp, "plugin:app|version", "{}", "!Command plugin:app|version not allowed by ACL"},
        Call{"main", kEvil, "plugin:app|version", "{}", "!Command plugin:app|version not allowed by ACL"},
        Call{"main", kApp, "plugin:fs|read_file", "{}", "!Command plugin:fs|read_file not allowed by ACL"},
        Call{"main", kApp, "sleep", R"({"ms":1})", "1"},
        Call{"main", kApp, "sleep", R"({"ms":"1"})",
             "!invalid args `ms` for command `sleep`: invalid type: string \"1\", expected i64"},
        Call{"main", kApp, "sleep", R"({"ms":null})",
             "!invalid args `ms` for command `sleep`: invalid type: null, expected i64"},
        Call{"main", kApp, "sleep", R"({})", "!command sleep missing required key ms"}));

TEST(Bridge, RefusesMessagesWithoutThePageToken) {
  test::TestApp t(dispatcher());
  t.backend->set_page_uri("main", kApp);
  for (const char* message :
       {R"({"cmd":"echo","args":{"text":"x"}})", R"({"t":"wrong","cmd":"echo","args":{"text":"x"}})"}) {
    auto reply = t.backend->send("main", message);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), "bridge message refused");
  }
  for (const char* message : {"not json", "[]", R"({"t":"test-token"})"}) {
    auto reply = t.backend->send("main", message);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), "invalid bridge message");
  }
}

// Bodies reach the application through their call, on whichever thread they run.
TEST(Bridge, EveryCallCarriesTheApplicationItReached) {
  auto table = std::make_shared<CommandTable>();
  auto whose = [](const fw::NoArgs&, const fw::CallInfo& call) -> base::Result<base::Json> {
    return base::Json(call.app ? call.app->config().package.product_name + " " + call.window_label : "none");
  };
  table->add("whose_now", CommandKind::Immediate, fw::typed_command<fw::NoArgs>(fw::no_args, whose));
  table->add("whose_later", CommandKind::Blocking, fw::typed_command<fw::NoArgs>(fw::no_args, whose));
  test::TestApp t([table](const fw::Invocation& call, const fw::Reply& reply) {
    return table->dispatch(call, reply, call.app->runtime());
  });
  t.backend->set_page_uri("main", kApp);
  for (const char* command : {"whose_now", "whose_later"})
    EXPECT_EQ(t.backend->send("main", t.backend->message(command)).value(), "Test main") << command;
}

// Whatever a body throws, wherever it runs, its caller gets an answer and
// the host keeps serving the next call.
TEST(Bridge, ACommandThatThrowsAnswersAnInternalErrorAndTheHostCarriesOn) {
  auto table = app_commands();
  auto throws = [] {
    return CommandTable::Body([]() -> base::Result<base::Json> { throw std::runtime_error("boom"); });
  };
  for (auto kind : {CommandKind::Immediate, CommandKind::Async, CommandKind::Blocking}) {
    auto name = "throw_" + std::to_string(static_cast<int>(kind));
    table->add(name, kind, [throws](const fw::Invocation&) -> base::Result<CommandTable::Body> { return throws(); });
  }
  table->add("throw_while_reading", CommandKind::Immediate,
             [](const fw::Invocation&) -> base::Result<CommandTable::Body> { throw 42; });
  table->add(
      "throw_on_own_executor", [](const std::function<void()>& task) { task(); },
      [throws](const fw::Invocation&) -> base::Result<CommandTable::Body> { return throws(); });
  table->add_deferred("throw_deferred", [](const fw::Invocation&) -> base::Result<CommandTable::DeferredBody> {
    return CommandTable::DeferredBody([](fw::Reply) { throw std::logic_error("deferred boom"); });
  });
  // Answered first, then threw: the caller keeps the answer it already has.
  table->add_deferred("answer_then_throw", [](const fw::Invocation&) -> base::Result<CommandTable::DeferredBody> {
    return CommandTable::DeferredBody([](fw::Reply reply) {
      reply(base::Json("answered"));
      throw std::runtime_error("late");
    });
  });
  test::TestApp t([table](const fw::Invocation& call, const fw::Reply& reply) {
    return table->dispatch(call, reply, call.app->runtime());
  });
  t.backend->set_page_uri("main", kApp);
  for (std::string name :
       {"throw_0", "throw_1", "throw_2", "throw_while_reading", "throw_on_own_executor", "throw_deferred"}) {
    auto reply = t.backend->send("main", t.backend->message(name));
    ASSERT_FALSE(reply) << name;
    EXPECT_EQ(reply.error(), "internal error in " + name);
  }
  std::vector<base::Result<base::Json>> answers;
  t.app->handle_message("main", kApp, fw::MockBackend::kToken, t.backend->message("answer_then_throw"),
                        [&](base::Result<base::Json> r) { answers.push_back(std::move(r)); });
  t.backend->drain(std::chrono::milliseconds(20));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].value(), "answered");
  EXPECT_EQ(t.backend->send("main", t.backend->message("echo", {{"text", "still here"}})).value(), "still here");
}

// Copying, printing and freeing a value recurse once per level: a page's
// deeply nested arguments must be refused before they become a value.
TEST(Bridge, RefusesArgumentsNestedTooDeep) {
  test::TestApp t(dispatcher());
  t.backend->set_page_uri("main", kApp);
  auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  auto message = [&](std::size_t levels) {
    return R"({"t":")" + std::string(fw::MockBackend::kToken) + R"(","cmd":"echo","args":{"text":"x","deep":)" +
           nested(levels) + "}}";
  };
  auto refused = t.backend->send("main", message(200'000));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "invalid arguments: nested deeper than 512 levels");
  // Brackets inside strings are text, not nesting; the limit leaves room for real payloads.
  auto within = t.backend->send("main", message(500));
  ASSERT_TRUE(within) << within.error();
  EXPECT_EQ(within.value(), "x");
  auto in_text = t.backend->send("main", t.backend->message("echo", {{"text", nested(100'000)}}));
  ASSERT_TRUE(in_text) << in_text.error();

  EXPECT_TRUE(fw::parse_untrusted_json(nested(200'000)).is_discarded());
  EXPECT_EQ(fw::parse_untrusted_json(R"({"a":"[[[","b":[1,{"c":"\"]"}]})"),
            base::Json::parse(R"({"a":"[[[","b":[1,{"c":"\"]"}]})"));
}

TEST(Bridge, AsyncRepliesGoToTheirOwnCalls) {
  // The first call's body holds its worker until the second call has been
  // answered, so the answers must come in finishing order, not call order.
  auto second_answered = std::make_shared<std::promise<void>>();
  std::shared_future<void> gate = second_answered->get_future().share();
  auto table = app_commands();
  table->add("wait", CommandKind::Async, [gate](const fw::Invocation&) -> base::Result<CommandTable::Body> {
    return CommandTable::Body([gate]() -> base::Result<base::Json> {
      gate.wait_for(std::chrono::seconds(10));
      return base::Json("waited");
    });
  });
  test::TestApp t([table](const fw::Invocation& call, const fw::Reply& reply) {
    return table->dispatch(call, reply, call.app->runtime());
  });
  t.backend->set_page_uri("main", kApp);
  std::mutex mutex;
  std::vector<std::pair<int, base::Json>> answers;
  auto send = [&](int id, const std::string& command, base::Json args) {
    t.app->handle_message("main", kApp, fw::MockBackend::kToken, t.backend->message(command, std::move(args)),
                          [&, id](base::Result<base::Json> r) {
                            std::lock_guard lock(mutex);
                            answers.emplace_back(id, r.value());
                            if (id == 2) second_answered->set_value();
                          });
  };
  send(1, "wait", base::Json::object());
  send(2, "sleep", {{"ms", 1}});
  auto count = [&] {
    std::lock_guard lock(mutex);
    return answers.size();
  };
  for (int i = 0; i < 2000 && count() < 2; ++i) t.backend->drain(std::chrono::milliseconds(5));
  std::lock_guard lock(mutex);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], (std::pair<int, base::Json>{2, 1}));
  EXPECT_EQ(answers[1], (std::pair<int, base::Json>{1, "waited"}));
}

TEST(App, WindowLabelsAreUnique) {
  test::TestApp t;
  fw::WindowSpec again;
  again.label = "main";
  auto created = t.app->create_window(again);
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error(), "a window with label `main` already exists");
  t.app->close_window("main");
  EXPECT_TRUE(t.app->create_window(again));
}

TEST(App, PagesLoadFromTheAssetScheme) {
  test::TestApp t;
  EXPECT_EQ(t.backend->window("main")->url, "app://localhost/index.html");
  EXPECT_EQ(t.backend->window("popup")->url, "app://localhost/popup.html");
}

}  // namespace
