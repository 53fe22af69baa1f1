/*
 * Copies the row's texts and icon address, so later changes to the program do not reach it.
 */
#include "Modules/Multitenant/ProgramsList/ProgramTableViewCellViewModel.h"

namespace ferrolin {

ProgramTableViewCellViewModel::ProgramTableViewCellViewModel(const Program& program)
    : programName(program.name.value_or(QString())),
      brandName(program.brandName.value_or(QString())), imageUrl_(program.iconImageUrl) {}

} // namespace ferrolin
