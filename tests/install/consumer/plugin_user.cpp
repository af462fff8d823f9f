// Calls into the consumer's shared library that holds treelib.
extern "C" int distinctNames();

int main() { return distinctNames() == 2 ? 0 : 1; }
