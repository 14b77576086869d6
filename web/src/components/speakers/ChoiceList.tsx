// A column of mutually exclusive choices, each a title with a line of explanation.
export interface Choice<T extends string> {
  id: T;
  title: string;
  text: string;
}

export function ChoiceList<T extends string>({
  choices,
  chosen,
  onChoose,
}: {
  choices: Choice<T>[];
  chosen: T;
  onChoose: (id: T) => void;
}) {
  return (
    <div role="radiogroup" className="space-y-2">
      {choices.map((option) => (
        <button
          key={option.id}
          type="button"
          role="radio"
          aria-checked={chosen === option.id}
          onClick={() => onChoose(option.id)}
          className={`w-full rounded-xl border bg-white px-3 py-2.5 text-left ${
            chosen === option.id ? 'border-[#007AFF]' : 'border-transparent'
          }`}
        >
          <span className="block text-[14px] font-medium text-[#111111]">{option.title}</span>
          <span className="block text-[12px] text-[#8E8E93]">{option.text}</span>
        </button>
      ))}
    </div>
  );
}
