#pragma once
// What the pin-action benchmarks share: running independent jobs (each builds its own world, so the
// order does not change a result) in worker processes, gathering their results in the jobs' order (a
// result must be plain data: it goes through a pipe byte for byte); and reading the lab's options.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/scenes/LaneLab.h"

namespace Alleycraft::bench {

/// run(i) for every i in [0, count), in `workers` processes.
template <class Result, class Run>
std::vector<Result> runInWorkers(std::size_t count, int workers, Run run) {
    static_assert(std::is_trivially_copyable_v<Result>);
    std::vector<Result> out(count);
    std::vector<std::pair<pid_t, int>> procs;
    for (int j = 0; j < workers; ++j) {
        int fd[2];
        if (pipe(fd) != 0) std::exit(3);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            for (std::size_t i = static_cast<std::size_t>(j); i < count; i += static_cast<std::size_t>(workers)) {
                const Result r = run(i);
                const std::uint64_t index = i;
                if (write(fd[1], &index, sizeof index) != sizeof index || write(fd[1], &r, sizeof r) != sizeof r)
                    _exit(3);
            }
            _exit(0);
        }
        close(fd[1]);
        procs.push_back({pid, fd[0]});
    }
    // Each pipe in turn, a record at a time, so that no worker waits on a full pipe for long.
    std::vector<bool> done(procs.size(), false);
    for (std::size_t open = procs.size(); open;) {
        for (std::size_t w = 0; w < procs.size(); ++w) {
            if (done[w]) continue;
            std::uint64_t index = 0;
            Result r;
            if (read(procs[w].second, &index, sizeof index) == sizeof index &&
                read(procs[w].second, &r, sizeof r) == sizeof r && index < count) {
                out[index] = r;
                continue;
            }
            done[w] = true;
            --open;
            close(procs[w].second);
            int status = 0;
            waitpid(procs[w].first, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "worker %d failed\n", static_cast<int>(procs[w].first));
                std::exit(3);
            }
        }
    }
    return out;
}

/// Reads the lab option at argv[i] (--step-mm D, --iterations N, --pair A,B,MU,E[,ROLL]) into `o`,
/// moving i past its value. Returns 1 when read, 0 when argv[i] is none of them, -1 when malformed.
inline int readLabOption(int argc, char** argv, int& i, LaneLabOptions& o) {
    if (i + 1 >= argc) return 0;
    const char* a = argv[i];
    if (!std::strcmp(a, "--step-mm")) {
        o.contactStepDistance = static_cast<float>(std::atof(argv[++i])) / 1000.0f;
    } else if (!std::strcmp(a, "--iterations")) {
        o.solverIterations = std::atoi(argv[++i]);
    } else if (!std::strcmp(a, "--pair")) {
        // A,B,FRICTION,RESTITUTION[,ROLLING]: how surfaces A and B meet, instead of the lane's values.
        char sa[32] = {}, sb[32] = {};
        engine::PhysicsMaterial m{"", 0, 0, 0};
        if (std::sscanf(argv[++i], "%31[^,],%31[^,],%f,%f,%f", sa, sb, &m.friction, &m.restitution,
                        &m.rollingFriction) < 4) {
            std::fprintf(stderr, "--pair A,B,FRICTION,RESTITUTION[,ROLLING]\n");
            return -1;
        }
        o.pairs.push_back({sa, sb, m});
    } else {
        return 0;
    }
    return 1;
}

}  // namespace Alleycraft::bench
