// Stand-in for the change notifier of the database engine, which is not
// built yet: it broadcasts nothing.
#pragma once

namespace owl {
class Window;
}

class DbChangeNotifier {
 public:
  explicit DbChangeNotifier(owl::Window*) {}
};
