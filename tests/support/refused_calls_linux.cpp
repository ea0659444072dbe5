#include "tests/support/refused_calls_linux.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

namespace testing_support {
namespace {

constexpr uid_t kNobody = 65534;

std::uint32_t argumentOffset(unsigned argument) {
  // The low half of the argument on a little-endian machine: flags fit in it.
  return static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * argument);
}

// Each call: load the number; not this call, jump past the block; with flags, load them and
// jump past the refusal unless one is set; refuse. Whatever matches no block is allowed.
std::vector<sock_filter> filterFor(const std::vector<RefusedCall>& calls) {
  std::vector<sock_filter> filter;
  for (const RefusedCall& call : calls) {
    unsigned char block = call.withFlags != 0 ? 3 : 1;
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    filter.push_back(
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call.number), 0, block));
    if (call.withFlags != 0) {
      filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentOffset(call.flagsArgument)));
      filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, call.withFlags, 0, 1));
    }
    filter.push_back(
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(call.error)));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  return filter;
}

bool refuse(const std::vector<RefusedCall>& calls) {
  std::vector<sock_filter> filter = filterFor(calls);
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

bool holdsWhereRefused(const std::vector<RefusedCall>& calls, const std::function<bool()>& check,
                       bool asNobody) {
  pid_t child = fork();
  if (child == 0) {
    bool dropped = !asNobody || geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
    _exit(dropped && refuse(calls) && check() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
