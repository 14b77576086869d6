#include "host/lib/config_thread.h"

#include <pthread.h>

#include <exception>
#include <variant>

namespace host {
namespace {
struct Job {
  const std::function<fw::Config()>* build;
  std::optional<fw::Config> result;
};

void* run_job(void* data) {
  auto* job = static_cast<Job*>(data);
  try {
    job->result = (*job->build)();
  } catch (const std::exception&) {
    job->result.reset();
  }
  return nullptr;
}
}  // namespace

std::variant<fw::Config, ConfigThreadFailure> build_config_on_thread(const std::function<fw::Config()>& build) {
  Job job{&build, std::nullopt};
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return ConfigThreadFailure::CannotCreateThread;
  pthread_t thread;
  bool created = pthread_attr_setstacksize(&attributes, kConfigThreadStack) == 0 &&
                 pthread_create(&thread, &attributes, run_job, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return ConfigThreadFailure::CannotCreateThread;
  pthread_join(thread, nullptr);
  if (!job.result) return ConfigThreadFailure::BuildFailed;
  return std::move(*job.result);
}

}  // namespace host
