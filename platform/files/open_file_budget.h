// How many files a long piece of work may keep open at once, beside what the process holds
// already: a review of a pack keeps each of its cars and pictures in a file without a name.
#pragma once

#include <cstddef>

namespace platform {

// The files one piece of work may keep open. On POSIX the soft limit of open files is first
// raised to the hard one where it is lower (the program waits on its files with poll, never
// select, so handles past 1,024 harm nothing); half of the soft limit then stays for everything
// else the process opens. Windows gives each process millions of handles: a fixed share.
std::size_t openFileBudget();

}  // namespace platform
