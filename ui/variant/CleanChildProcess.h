#pragma once

class QProcess;

// Makes `process` start as a clean child of this program: it inherits none of the program's open
// handles except its standard streams (the web engine and the toolkit keep sockets, shared memory
// and pipes open that are not all marked close-on-exec), and the kernel ends it when the
// program ends in any way, a crash included. Set before QProcess::start; Linux only.
namespace CleanChildProcess {

void prepare(QProcess& process);

} // namespace CleanChildProcess
