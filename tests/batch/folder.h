// folder.h - a temporary folder of input files for the end-to-end tests of
// contour-areas, removed with everything in it when the test ends.
#pragma once

#include <string>

class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Writes a file of that name and content into the folder.
  void write(const std::string& name, const std::string& content) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
