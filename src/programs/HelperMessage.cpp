#include "helper/HelperApplication.h"

int main(int argc, char** argv) { return MessageProgramMain(argc, argv); }
